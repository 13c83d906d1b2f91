# The batch-conversion window's tests. Included by CMakeLists.txt with the other window tests.
list(APPEND _exchange_qt_tests batchconvert_qt_test.cpp)
