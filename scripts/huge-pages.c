/* Preloaded into the compilers of a build (LD_PRELOAD, by tarvelo_compile in scripts/lib.sh): asks
 * the kernel for transparent huge pages on every large private anonymous mapping a program makes
 * through mmap.
 *
 * Where huge pages are given on request only (madvise mode, as Debian's kernel has it), glibc's
 * malloc asks for them by its tunable, but g++ keeps its syntax trees in a garbage-collected heap
 * of its own, mmapped in pieces of a few megabytes that malloc never sees. On the two-core build
 * machines every fresh 4 KB page costs the kernel about 10 µs; in huge pages g++ and the mingw g++
 * took a sixth to a quarter less CPU time for the same files (fewer page faults and TLB misses).
 *
 * Only a hint: the mapping is the one the program asked for, and a kernel that gives no huge pages
 * ignores the request. Mappings that reserve address space (PROT_NONE) or share memory are left
 * alone. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stddef.h>
#include <sys/mman.h>
#include <sys/types.h>

enum { huge_page_threshold = 256 * 1024 };

typedef void *mmap_function(void *, size_t, int, int, int, off_t);

void *mmap(void *address, size_t length, int protection, int flags, int fd, off_t offset) {
  /* Every thread finds the same function, so a race here writes the same value twice. */
  static mmap_function *next_mmap;
  if (next_mmap == NULL) next_mmap = (mmap_function *)dlsym(RTLD_NEXT, "mmap");
  void *mapping = next_mmap(address, length, protection, flags, fd, offset);
  if (mapping != MAP_FAILED && (flags & MAP_ANONYMOUS) && (flags & MAP_PRIVATE) &&
      (protection & PROT_WRITE) && length >= huge_page_threshold)
    madvise(mapping, length, MADV_HUGEPAGE);
  return mapping;
}

/* On 64-bit Linux the two names are one function. */
void *mmap64(void *address, size_t length, int protection, int flags, int fd, off_t offset)
    __attribute__((alias("mmap")));
