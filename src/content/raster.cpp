/*
 * Allocates an RGBA image and fills it with one colour, using a few block copies that double in
 * size.
 */
#include "content/raster.h"

#include <algorithm>
#include <cstring>

namespace content {

Image blankImage(int width, int height, Colour fill) {
    Image image{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4)};
    const std::uint8_t pixel[4] = {toByte(fill.r), toByte(fill.g), toByte(fill.b), toByte(fill.a)};
    // The vector starts zeroed, so an all-zero fill, or an image with no pixels, needs no
    // painting.
    if (image.rgba.empty() || (!pixel[0] && !pixel[1] && !pixel[2] && !pixel[3])) return image;
    // Lay one pixel, then keep doubling the filled part.
    std::uint8_t* bytes = image.rgba.data();
    std::memcpy(bytes, pixel, 4);
    for (std::size_t done = 4; done < image.rgba.size(); done *= 2)
        std::memcpy(bytes + done, bytes, std::min(done, image.rgba.size() - done));
    return image;
}

}  // namespace content
