# The clip-art collection drawn for the program, as the clip-art viewer finds it in the
# program's resources folder: <folder>/Clipart/<group>/<picture>.svg.
set(TW_CLIPART_FILES
    Icons/Book.svg
    Icons/Calendar.svg
    Icons/Envelope.svg
    Icons/Light_bulb.svg
    Icons/Pencil.svg
    Shapes/Arrow_right.svg
    Shapes/Cloud.svg
    Shapes/Diamond.svg
    Shapes/Hexagon.svg
    Shapes/Speech_bubble.svg
    Symbols/Check_mark.svg
    Symbols/Cross.svg
    Symbols/Heart.svg
    Symbols/Question.svg
    Symbols/Star.svg
    Symbols/Warning.svg
)

function(tw_copy_clipart_files folder)
    foreach(picture IN LISTS TW_CLIPART_FILES)
        configure_file(${PROJECT_SOURCE_DIR}/resources/clipart/${picture} ${folder}/Clipart/${picture} COPYONLY)
    endforeach()
endfunction()
