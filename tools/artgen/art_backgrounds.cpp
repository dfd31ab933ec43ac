// Background pictures: calm water, slate flagstones, a nebula and a parquet floor. The tiled
// ones repeat seamlessly; all are subdued so that the tiles stand out on them.
#include "art_backgrounds.h"

#include <QColor>

#include <algorithm>
#include <cmath>

namespace artgen {

namespace {

double Hash(int x, int y, int seed) {
    unsigned h = static_cast<unsigned>(x) * 374761393u + static_cast<unsigned>(y) * 668265263u +
                 static_cast<unsigned>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<double>((h ^ (h >> 16)) & 0xFFFF) / 65535.0;
}

// Value noise that repeats every `period` lattice cells.
double Noise(double x, double y, int period, int seed) {
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const double fx = x - x0, fy = y - y0;
    auto at = [&](int i, int j) {
        return Hash(((i % period) + period) % period, ((j % period) + period) % period, seed);
    };
    auto smooth = [](double t) { return t * t * (3 - 2 * t); };
    const double sx = smooth(fx), sy = smooth(fy);
    const double top = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx;
    const double bottom = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx;
    return top + (bottom - top) * sy;
}

// Fractal noise over an image of size px that repeats at its edges.
double Fractal(double x, double y, int size, int baseCells, int octaves, int seed) {
    double sum = 0, weight = 0.5, total = 0;
    int cells = baseCells;
    for (int o = 0; o < octaves; ++o) {
        sum += weight * Noise(x * cells / size, y * cells / size, cells, seed + o);
        total += weight;
        weight *= 0.5;
        cells *= 2;
    }
    return sum / total;
}

QRgb Colour(double r, double g, double b) {
    auto c = [](double v) { return std::clamp(static_cast<int>(v + 0.5), 0, 255); };
    return qRgb(c(r), c(g), c(b));
}

QImage Waves() {
    const int n = 256;
    QImage image(n, n, QImage::Format_RGB32);
    const double tau = 2 * M_PI;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const double u = static_cast<double>(x) / n, v = static_cast<double>(y) / n;
            const double phase =
                tau * (5 * v + 0.16 * std::sin(tau * 2 * u) + 0.06 * std::sin(tau * (3 * u + v)));
            const double swell = 0.5 + 0.5 * std::sin(phase);
            const double crest = std::pow(std::max(0.0, std::sin(phase + 0.6)), 14);
            const double grain = Fractal(x, y, n, 8, 3, 5) - 0.5;
            image.setPixel(x, y,
                           Colour(30 + 10 * swell + 18 * crest + 8 * grain,
                                  60 + 14 * swell + 24 * crest + 10 * grain,
                                  90 + 18 * swell + 28 * crest + 12 * grain));
        }
    return image;
}

QImage Slate() {
    const int n = 256;
    // Stone centres on a jittered 4 x 4 grid that wraps around the picture.
    struct Seed {
        double X, Y, Tone;
    };
    std::vector<Seed> seeds;
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i)
            seeds.push_back({(i + 0.2 + 0.6 * Hash(i, j, 1)) * n / 4,
                             (j + 0.2 + 0.6 * Hash(i, j, 2)) * n / 4, Hash(i, j, 3)});
    QImage image(n, n, QImage::Format_RGB32);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            double d1 = 1e9, d2 = 1e9;
            double tone = 0;
            for (const Seed& s : seeds) {
                double dx = std::fabs(x - s.X), dy = std::fabs(y - s.Y);
                dx = std::min(dx, n - dx);
                dy = std::min(dy, n - dy);
                const double d = std::sqrt(dx * dx + dy * dy);
                if (d < d1) {
                    d2 = d1;
                    d1 = d;
                    tone = s.Tone;
                } else if (d < d2) {
                    d2 = d;
                }
            }
            const double edge = std::clamp((d2 - d1) / 5.0, 0.0, 1.0);
            const double grain = Fractal(x, y, n, 16, 4, 9);
            const double base = 66 + 16 * tone + 22 * (grain - 0.5);
            const double grout = 34;
            const double k = edge;
            image.setPixel(x, y,
                           Colour(grout + (base - grout) * k,
                                  grout + 2 + (base + 6 - grout - 2) * k,
                                  grout + 4 + (base + 4 - grout - 4) * k));
        }
    return image;
}

QImage Nebula() {
    const int w = 1280, h = 800;
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double cloud = Fractal(x, y * 1.6, w, 4, 6, 21);
            const double veil = Fractal(x + 400, y * 1.6, w, 3, 5, 33);
            const double glow = std::pow(std::max(0.0, cloud - 0.35) / 0.65, 1.6);
            const double blue = std::pow(std::max(0.0, veil - 0.4) / 0.6, 1.4);
            double r = 10 + 70 * glow + 10 * blue, g = 8 + 22 * glow + 34 * blue,
                   b = 22 + 80 * glow + 70 * blue;
            const double star = Hash(x, y, 77);
            if (star > 0.9985) {
                const double s = (star - 0.9985) / 0.0015;
                r = g = b = 150 + 100 * s;
            }
            image.setPixel(x, y, Colour(r, g, b));
        }
    return image;
}

QImage Parquet() {
    const int n = 256, block = 64, plank = 16;
    QImage image(n, n, QImage::Format_RGB32);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const int bx = x / block, by = y / block;
            const bool across = (bx + by) % 2 == 0;
            // Along a plank the grain runs in its length; planks differ slightly in tone.
            const int lane = across ? (y % block) / plank : (x % block) / plank;
            const double along = across ? x : y, side = across ? y : x;
            const double tone = Hash(bx * 4 + lane, by, 61);
            const double grain = Fractal(along * 0.25, side * 3.0, n, 8, 3, 62 + lane);
            const double ring = 0.5 + 0.5 * std::sin(side * 0.9 + grain * 9);
            const int inLane = across ? y % plank : x % plank;
            const int inBlock = across ? x % block : y % block;
            const bool seam = inLane == 0 || inBlock == 0;
            const double base = 62 + 16 * tone + 10 * ring;
            if (seam)
                image.setPixel(x, y, Colour(30, 24, 20));
            else
                image.setPixel(x, y, Colour(base * 1.05, base * 0.82, base * 0.66));
        }
    return image;
}

} // namespace

std::vector<TBackgroundArt> DrawBackgrounds() {
    return {{"WAVES", Waves()}, {"SLATE", Slate()}, {"NEBULA", Nebula()}, {"PARQUET", Parquet()}};
}

} // namespace artgen
