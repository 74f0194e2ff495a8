// The web build has no shared stb library to link: the PNG writer is compiled in here.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
