# The batch conversion's rules. Included by CMakeLists.txt before the library is made.
list(APPEND _exchange_sources batchconvert.cpp)
