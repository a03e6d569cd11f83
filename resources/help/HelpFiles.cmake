# The help pages (the "Manual" folder, read by the help viewer), the tips of the day and the
# demonstrations, as the program finds them in its resources folder: <folder>/Manual, /Tips and
# /Demos.
set(TW_HELP_PAGES
    TableEdit_options.html
    TextEdit_options.html
    bibliography_settings.html
    citing_references.html
    clipart_options.html
    clipart_viewer.html
    contents.html
    document_settings.html
    exporting.html
    finding.html
    general_options.html
    getting_started.html
    help_viewer.html
    idea_map_importer.html
    ideamap_document_settings.html
    ideamap_settings.html
    imagestyle_settings.html
    index.html
    online_library.html
    options.html
    page_setup.html
    print_preview.html
    paint_idea_options.html
    paint_window.html
    phrasebank_options.html
    presenting.html
    powerpoint_export.html
    reading_aloud.html
    saving.html
    speech_options.html
    spell_checking.html
    spell_options.html
    table_editing.html
    table_cell_properties.html
    table_properties.html
    table_editor_window.html
    tablestyle_settings.html
    toc_settings.html
    idea_status.html
    layers.html
    camera.html
    user_profiles.html
    document_properties.html
    hyperlinks.html
    text_pictures.html
    project_data.html
    open_dialog.html
)
set(TW_TIPS
    arrange.html
    autolink.html
    autosave.html
    brainstorm.html
    converter.html
    import.html
    new_idea.html
    settings_help.html
    templates.html
    textview.html
    undo.html
)
set(TW_DEMOS
    getting_started.html
)

function(tw_copy_help_files folder)
    foreach(page IN LISTS TW_HELP_PAGES)
        configure_file(${PROJECT_SOURCE_DIR}/resources/help/${page} ${folder}/Manual/${page} COPYONLY)
    endforeach()
    foreach(tip IN LISTS TW_TIPS)
        configure_file(${PROJECT_SOURCE_DIR}/resources/tips/${tip} ${folder}/Tips/${tip} COPYONLY)
    endforeach()
    foreach(demo IN LISTS TW_DEMOS)
        configure_file(${PROJECT_SOURCE_DIR}/resources/demos/${demo} ${folder}/Demos/${demo} COPYONLY)
    endforeach()
endfunction()
