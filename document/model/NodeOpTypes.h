/*
 * Gives every kind of node operation the number that its opType() returns and NodeOp::id() passes
 * on to Qt. QUndoStack compares the ids of a new command and the one before it, and calls
 * mergeWith only when they are equal and not -1. The numbers therefore decide which operations may
 * be offered to each other for merging, while mergeWith still decides whether they do.
 */
#pragma once

// Type ids of the node operations (also their QUndoCommand ids). The ids come in blocks
// per family; two hyperlink operations share 179, so a mergeWith must check the class.
namespace Orvan {
namespace Document {
namespace NodeOpType {

// Zero is an ordinary id for Qt, since only -1 rules out merging. Two of these in a row therefore
// reach NodeOp::mergeWith, which accepts them.
constexpr int NodeNopOp = 0;
constexpr int NodeIdOp = 1;
constexpr int NodeNameOp = 2;
constexpr int NodeStateOp = 3;
constexpr int NodeBlockSignalsOp = 4;
constexpr int NodeCreateChildOp = 5;
constexpr int NodeDeleteChildOp = 6;
// The numbers 7 and 8 are not assigned in this list, so a block is not always an unbroken run.
constexpr int NodeConnectToOp = 9;
constexpr int NodeDisconnectFromOp = 10;

constexpr int RootNodeAddVariableOp = 33;
constexpr int RootNodeRemoveVariableOp = 34;
constexpr int RootNodeSetVariableOp = 35;

constexpr int LayeredNodeInsertLayerOp = 51;
constexpr int LayeredNodeDeleteLayerOp = 52;
constexpr int LayeredNodeSetLayerNameOp = 53;

// This block runs from 65 to 85 without a gap. A further drawable operation can take 86, well
// below the next block at 145.
constexpr int DrawableNodeLineColorOp = 65;
constexpr int DrawableNodeFillColorOp = 66;
constexpr int DrawableNodeUseAutomaticFillColor = 67;
constexpr int DrawableNodeUseAutomaticTextColor = 68;
constexpr int DrawableNodeTextColorOp = 69;
constexpr int DrawableNodeLineWidthOp = 70;
constexpr int DrawableNodeFillStyleOp = 71;
constexpr int DrawableNodeFontOp = 72;
constexpr int DrawableNodeShowInTextViewOp = 73;
constexpr int DrawableNodeIsStyleOp = 74;
constexpr int DrawableNodeIsLockedOp = 75;
constexpr int DrawableNodeTipOp = 76;
constexpr int DrawableNodeVisibleOp = 77;
constexpr int DrawableNodeCollapsedOp = 78;
constexpr int DrawableNodeDateAddedOp = 79;
constexpr int DrawableNodeDateModifiedOp = 80;
constexpr int DrawableNodeDateVisitedOp = 81;
constexpr int DrawableNodeNeighbourListOp = 82;
constexpr int DrawableNodeLinkOp = 83;
constexpr int DrawableNodeUnlinkOp = 84;
constexpr int DrawableNodeNeighbourOrderOp = 85;

// The block ends at 153 and the next id in use is 161, which leaves 154 to 160 open.
constexpr int CanvasNodeColorOp = 145;
constexpr int CanvasNodeImageAlignmentOp = 146;
constexpr int CanvasNodeImageOp = 147;
constexpr int CanvasNodeGridVisibilityOp = 148;
constexpr int CanvasNodeGridColorOp = 149;
constexpr int CanvasNodeGridLineDistanceOp = 150;
constexpr int CanvasNodeGridLineWidthOp = 151;
constexpr int CanvasNodeSnapToGridOp = 152;
constexpr int CanvasNodeRotationCenterIdeaIdOp = 153;

constexpr int BlobNodeBlobOp = 161;

constexpr int HyperlinkNodeURLOp = 177;
constexpr int HyperlinkNodeFileContainedOp = 178;
constexpr int HyperlinkNodeBlobOp = 179;
// Equal to the constant above, so a switch cannot have a case label for both. Qt will also offer
// one of these operations to the other's mergeWith, where a static_cast based on the id alone
// could treat the object as the wrong class.
constexpr int HyperlinkNodePreviewOp = 179;

constexpr int IdeaNodeConvertOp = 208;
constexpr int IdeaNodeShapeNodeIdOp = 209;
constexpr int IdeaNodeShapeNameOp = 210;
constexpr int IdeaNodeCentralIdeaOp = 211;
constexpr int IdeaNodeSubtreeLayoutOp = 212;
constexpr int IdeaNodePriorityOp = 213;
constexpr int IdeaNodeExamPointsOp = 214;
constexpr int IdeaNodeRequiredWordCountOp = 215;
constexpr int IdeaNodeOrientationOp = 216;
constexpr int IdeaNodeLevelOp = 217;
constexpr int IdeaNodeTitleLocationOp = 218;
constexpr int IdeaNodeShowInTOCOp = 219;
constexpr int IdeaNodeShowTitleInTextViewOp = 220;
constexpr int IdeaNodeHasSeparateTitleOp = 221;
constexpr int IdeaNodeTaskDoneOp = 222;
constexpr int IdeaNodeStatusOp = 223;
constexpr int IdeaNodeZOp = 224;
constexpr int IdeaNodeWMatrixOp = 225;
constexpr int IdeaNodeVxyOp = 226;
// The run breaks after 226 and goes on at 232; take a new id from the list and not by counting the
// lines.
constexpr int IdeaNodeXYOp = 232;
constexpr int IdeaNodeArrangeOp = 233;

constexpr int TextNodeTextOp = 241;
constexpr int TextNodePhrasePathOp = 242;
constexpr int TextNodeTextPatchOp = 243;

constexpr int LinkNodeDirectionOp = 273;
constexpr int LinkNodeArrowStyleOp = 274;
constexpr int LinkNodeLineStyleOp = 275;
constexpr int LinkNodeLinkLineColorAlgorithmOp = 276;
constexpr int LinkNodeUseGraduatedLineWidthOp = 277;
constexpr int LinkNodeReferenceOp = 278;
constexpr int LinkNodePointsOp = 279;
constexpr int LinkNodeLastDownLinkOp = 280;
constexpr int LinkNodeTitleLocationOp = 281;
constexpr int LinkNodeTitleFillColorAlgorithmOp = 282;
constexpr int LinkNodeDefaultShapeOp = 283;

constexpr int ShapeNodeMakeShapeFromTypeNameOp = 305;
constexpr int ShapeNodeMakeShapeFromStringListOp = 306;

constexpr int BibRefRefTypeOp = 337;
constexpr int BibRefFieldValueOp = 338;

// Six ids, 387 to 392, with the table block starting at 401: 393 to 400 are open, and a ninth
// addition would collide with it.
constexpr int ImageNodeImageCaptionOp = 387;
constexpr int ImageNodeImageOp = 388;
constexpr int ImageNodeImagePrintSizeOp = 389;
constexpr int ImageNodeImageSetOp = 390;
constexpr int ImageNodeImageFrameWidthOp = 391;
constexpr int ImageNodeMovieOp = 392;

constexpr int TableNodeTableXMLOp = 401;
constexpr int TableNodeTableSetOp = 402;
constexpr int TableNodeTablePatchOp = 403;

// The last block, so nothing in this list limits its growth after 440.
constexpr int IdeaProjectItemTypeOp = 433;
constexpr int IdeaProjectItemAutoStartOp = 434;
constexpr int IdeaProjectItemStartOp = 435;
constexpr int IdeaProjectItemDurationOp = 436;
constexpr int IdeaProjectItemCompletionOp = 437;
constexpr int IdeaProjectItemSetResourcePercentageOp = 438;
constexpr int IdeaProjectItemAddResourceOp = 439;
constexpr int IdeaProjectItemRemoveResourceOp = 440;

} // namespace NodeOpType
} // namespace Document
} // namespace Orvan
