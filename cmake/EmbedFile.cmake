# cmake -DINPUT=file -DOUTPUT=file.cpp -DNAME=symbol -P EmbedFile.cmake: writes the bytes of INPUT as
# `platform::NAME` and `platform::NAME_size`, so that a data file cannot go missing beside the binary.
file(READ "${INPUT}" hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
file(WRITE "${OUTPUT}" "#include <cstddef>\nnamespace platform {\nextern const unsigned char ${NAME}[] = {${bytes}};\n"
     "extern const std::size_t ${NAME}_size = sizeof(${NAME});\n}  // namespace platform\n")
