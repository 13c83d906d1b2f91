# The upload window. Included by CMakeLists.txt before the library is made.
list(APPEND _exchange_qt_sources kvex_frmupload.cpp kvex_frmupload.h)
