# The tests of the batch conversion's rules. Included by CMakeLists.txt.
list(APPEND _exchange_tests batchconvert_test.cpp)
