// main() of every test program.
//
// With --expect-decimal-comma the program adopts the environment's locale (LC_ALL) and refuses to
// run unless that locale really writes ',' as its decimal point, so the number tests that run a
// second time under a German locale cannot pass by silently running under "C".
#include <gtest/gtest.h>

#ifdef FL_TEST_WITH_QAPPLICATION
#include <QApplication>
#endif

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

int main(int argc, char** argv) {
  bool expectComma = false;
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--expect-decimal-comma") == 0) {
      expectComma = true;
    } else {
      argv[kept++] = argv[i];
    }
  }
  argc = kept;
  if (expectComma) {
    std::setlocale(LC_ALL, "");
    const char* point = std::localeconv()->decimal_point;
    if (point == nullptr || std::string(point) != ",") {
      std::fprintf(stderr, "expected a locale with ',' as decimal point, got '%s' (LC_ALL=%s)\n",
                   point ? point : "(null)", std::getenv("LC_ALL") ? std::getenv("LC_ALL") : "");
      return 2;
    }
  }
  testing::InitGoogleTest(&argc, argv);
#ifdef FL_TEST_WITH_QAPPLICATION
  // Listing the tests (ctest does it before running them, without the tests' environment) needs
  // no window system.
  if (testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();
  QApplication app(argc, argv);
#endif
  return RUN_ALL_TESTS();
}
