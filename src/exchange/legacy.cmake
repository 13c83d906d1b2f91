# The reader of FL4 documents, and the rules of the FTP upload window. Included by CMakeLists.txt
# before the library is made.
list(APPEND _exchange_sources legacyreader.cpp legacybeat.cpp upload.cpp)
