/* The resource numbers of the Windows build, shared by quendral.rc and the Win32
   backend. Plain C preprocessor lines only: the resource compiler reads them too. */
#pragma once

#define QUENDRAL_ICON 1

/* Each picture at its own size, and at twice its size for screens of 144 dots per
   inch and more. */
#define QUENDRAL_BITMAP_PRODUCT 101
#define QUENDRAL_BITMAP_PRODUCT_2X 102
#define QUENDRAL_BITMAP_BANNER1 103
#define QUENDRAL_BITMAP_BANNER1_2X 104
#define QUENDRAL_BITMAP_BANNER2 105
#define QUENDRAL_BITMAP_BANNER2_2X 106
