// The few run-time helpers the compiler may call, written for this build (no libgcc).
#include <cstddef>
#include <cstdint>

extern "C" {

// Copies n bytes between blocks that do not overlap.
void* memcpy(void* dest, const void* src, size_t n) {
  auto* d = static_cast<unsigned char*>(dest);
  const auto* s = static_cast<const unsigned char*>(src);
  while (n--) *d++ = *s++;
  return dest;
}

// Copies n bytes between blocks that may overlap.
void* memmove(void* dest, const void* src, size_t n) {
  auto* d = static_cast<unsigned char*>(dest);
  const auto* s = static_cast<const unsigned char*>(src);
  if (d < s) {
    while (n--) *d++ = *s++;
  } else {
    while (n--) d[n] = s[n];
  }
  return dest;
}

// Fills n bytes with c.
void* memset(void* dest, int c, size_t n) {
  auto* d = static_cast<unsigned char*>(dest);
  while (n--) *d++ = static_cast<unsigned char>(c);
  return dest;
}

// Compares n bytes.
int memcmp(const void* a, const void* b, size_t n) {
  const auto* x = static_cast<const unsigned char*>(a);
  const auto* y = static_cast<const unsigned char*>(b);
  for (; n; --n, ++x, ++y)
    if (*x != *y) return *x < *y ? -1 : 1;
  return 0;
}

// A pure virtual function was called: nothing sensible is left to do.
void __cxa_pure_virtual() {
  for (;;) {
  }
}

}  // extern "C"
