# The tests of the FL4 reader and of the FTP upload's rules. Included by CMakeLists.txt.
list(APPEND _exchange_tests legacyreader_test.cpp upload_test.cpp)
