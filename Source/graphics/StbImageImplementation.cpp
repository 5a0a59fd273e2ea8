// The one translation unit that compiles the image decoder; images are read as stored, top row first.
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
