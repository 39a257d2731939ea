#pragma once
// A screenshot the game saved, read back as colours for the look tests.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace look_test {

struct Image {
    int width = 0, height = 0;
    std::vector<engine::Color> pixels;
    engine::Color At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

/// An empty image when the file cannot be read.
inline Image LoadPng(const std::string& file) {
    Image img;
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) return img;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!s) return img;
    img.width = s->w;
    img.height = s->h;
    for (int y = 0; y < s->h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x)
            img.pixels.push_back({((row[x] >> 16) & 255) / 255.0f, ((row[x] >> 8) & 255) / 255.0f, (row[x] & 255) / 255.0f, 1});
    }
    SDL_FreeSurface(s);
    return img;
}

/// The largest difference of the three channels.
inline float Distance(engine::Color a, engine::Color b) {
    return std::max({std::fabs(a.r - b.r), std::fabs(a.g - b.g), std::fabs(a.b - b.b)});
}

}  // namespace look_test
