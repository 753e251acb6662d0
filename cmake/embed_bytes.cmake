# Writes a C++ source that holds a file's bytes behind a function returning std::string_view.
#   cmake -DINPUT=<file> -DOUTPUT=<file.cpp> -DFUNCTION=<server::Name> -P embed_bytes.cmake
file(READ ${INPUT} hex HEX)
file(SIZE ${INPUT} size)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${hex}")
string(REGEX REPLACE "^(.*)::([^:]+)$" "\\1" space "${FUNCTION}")
string(REGEX REPLACE "^(.*)::([^:]+)$" "\\2" name "${FUNCTION}")
get_filename_component(source_name ${INPUT} NAME)
file(WRITE ${OUTPUT}.tmp "// Generated from ${source_name} by cmake/embed_bytes.cmake.
#include <string_view>
namespace ${space} {
namespace {
const char BYTES[] = {${bytes} 0};
}  // namespace
std::string_view ${name}() { return std::string_view(BYTES, ${size}); }
}  // namespace ${space}
")
file(COPY_FILE ${OUTPUT}.tmp ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.tmp)
