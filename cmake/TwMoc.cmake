# moc reads every header a file includes that it finds on its include path, and AUTOMOC gives it
# the compiler's own folders too: more than half of each moc run, a tenth of a whole build,
# went on the C and C++ libraries' headers, which declare nothing moc needs (Qt's headers, which
# tell it which types Qt registers, stay). moc is therefore run through a wrapper that leaves
# the compiler's implicit include folders out; what it writes is the same.
get_target_property(_twMoc Qt5::moc IMPORTED_LOCATION)
set(TW_REAL_MOC "${_twMoc}" CACHE FILEPATH "The moc the project's moc wrapper runs")
set(TW_MOC_LEFT_OUT)
foreach(dir IN LISTS CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES)
    string(APPEND TW_MOC_LEFT_OUT " \"-I${dir}\"")
endforeach()
configure_file("${CMAKE_CURRENT_LIST_DIR}/moc-without-system-headers.in"
    "${PROJECT_BINARY_DIR}/moc-without-system-headers" @ONLY
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set_target_properties(Qt5::moc PROPERTIES IMPORTED_LOCATION "${PROJECT_BINARY_DIR}/moc-without-system-headers")
