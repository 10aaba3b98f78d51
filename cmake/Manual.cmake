# The manual page tumbrix(6) and the --help text, both made from one source.
add_executable(manual tools/manual/manual.cpp)
set(TUMBRIX_GENERATED_DIR "${CMAKE_BINARY_DIR}/generated")
set(TUMBRIX_USAGE_TEXT "${TUMBRIX_GENERATED_DIR}/usage_text.inc")
set(TUMBRIX_MANPAGE "${CMAKE_BINARY_DIR}/tumbrix.6")
add_custom_command(OUTPUT "${TUMBRIX_USAGE_TEXT}" "${TUMBRIX_MANPAGE}" "${TUMBRIX_MANPAGE}.gz"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${TUMBRIX_GENERATED_DIR}"
    COMMAND manual "${CMAKE_SOURCE_DIR}/doc/tumbrix.6.txt" "${PROJECT_VERSION}"
            "${TUMBRIX_RELEASE_DATE}" "${TUMBRIX_MANPAGE}" "${TUMBRIX_USAGE_TEXT}"
    COMMAND gzip -n -9 -f -k "${TUMBRIX_MANPAGE}"
    DEPENDS manual "${CMAKE_SOURCE_DIR}/doc/tumbrix.6.txt"
    COMMENT "Making the manual page and the --help text")
add_custom_target(manual_page ALL DEPENDS "${TUMBRIX_MANPAGE}.gz")

