// Read before every source of a Release build by g++ 12 older than 12.3.
// At -O3 that compiler warns -Wrestrict and -Wstringop-overflow inside the
// standard library's inlined std::string copies (char_traits.h,
// basic_string.h) for plain assignments and concatenations: false positives
// of its optimiser, mended in 12.3. <string> is read here first, with those
// two warnings off for the library's own code only: a fault of ours in our
// own sources is still reported.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
#pragma GCC diagnostic ignored "-Wstringop-overflow"
#include <string>
#pragma GCC diagnostic pop
