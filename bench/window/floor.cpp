// The floor the program is measured against: the least an SDL2 program does to show the same
// picture the same way. It opens the same full-screen window, shows the 640x350 picture with
// the same two stages of scaling, then waits for events in steps of 100 ms until it is closed.
// With `bell` it also rings a bell of 0.1 s once the picture is shown, the least an SDL2 program
// does for it: it opens the sound device with the program's buffer of 512 samples, renders the
// bell and closes the device and SDL's audio as soon as the last sample has been handed over.
// With `sound SAMPLES` it plays those samples the same way instead, from the first key press on
// (16-bit, mono, 48 kHz, as the program's speaker renders them). Either is kept to the clock a
// tenth to a fifth of a second ahead where the device takes every buffer at once, as the
// program's speaker does: the least a program does on such a device not to render as fast as
// it can.
//   kvr-floor PICTURE [bell | sound SAMPLES]
// PICTURE holds the 640x350 picture as 32-bit words 0xAARRGGBB, row by row.
#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "screen/picture_geometry.h"
#include "screen/screen.h"

namespace {

constexpr int width = screen::screen_width;
constexpr int height = screen::screen_height;

constexpr int bell_samples = 4800;    // 0.1 s at 48 kHz
constexpr int bell_half_period = 30;  // 800 Hz

// The audio thread's count of samples rendered; the event it posts when the sound is over.
int rendered = 0;
Uint32 sound_over_event = 0;
// The samples to play: the bell's, or those read from a file.
std::vector<int16_t> sound;

void post_over() {
    SDL_Event event{};
    event.type = sound_over_event;
    SDL_PushEvent(&event);
}

void make_bell() {
    for (int i = 0; i < bell_samples; ++i) {
        sound.push_back((i / bell_half_period) % 2 != 0 ? 6000 : -6000);
    }
}

double now_seconds() {
    using clock = std::chrono::steady_clock;
    return std::chrono::duration<double>(clock::now().time_since_epoch()).count();
}

void render_sound(void*, Uint8* stream, int length) {
    static double started = now_seconds();
    const double ahead = rendered / 48000.0 - (now_seconds() - started);
    if (ahead > 0.2) SDL_Delay(static_cast<Uint32>((ahead - 0.1) * 1000));
    auto* out = reinterpret_cast<int16_t*>(stream);
    const int count = length / static_cast<int>(sizeof(int16_t));
    const int total = static_cast<int>(sound.size());
    const bool sounding = rendered < total;
    for (int i = 0; i < count; ++i, ++rendered) {
        out[i] = rendered < total ? sound[static_cast<size_t>(rendered)] : 0;
    }
    if (sounding && rendered >= total) post_over();
}

bool read_sound(const char* path) {
    std::FILE* in = std::fopen(path, "rb");
    if (!in) return false;
    int16_t sample = 0;
    while (std::fread(&sample, sizeof sample, 1, in) == 1) sound.push_back(sample);
    std::fclose(in);
    return !sound.empty();
}

SDL_AudioDeviceID ring_bell() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return 0;
    sound_over_event = SDL_RegisterEvents(1);
    SDL_AudioSpec wanted{};
    wanted.freq = 48000;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = 512;
    wanted.callback = &render_sound;
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (device == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return 0;
    }
    SDL_PauseAudioDevice(device, 0);
    return device;
}

bool read_picture(const char* path, std::vector<uint32_t>& pixels) {
    pixels.assign(static_cast<size_t>(width) * height, 0);
    std::FILE* in = std::fopen(path, "rb");
    if (!in) return false;
    const size_t read = std::fread(pixels.data(), sizeof(uint32_t), pixels.size(), in);
    std::fclose(in);
    return read == pixels.size();
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<uint32_t> pixels;
    if (argc < 2 || !read_picture(argv[1], pixels)) {
        std::fprintf(stderr, "kvr-floor: no picture\n");
        return 2;
    }
    const bool sounds = argc > 3 && SDL_strcmp(argv[2], "sound") == 0;
    if (sounds && !read_sound(argv[3])) {
        std::fprintf(stderr, "kvr-floor: no sound\n");
        return 2;
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    const bool software = driver && SDL_strcasecmp(driver, "software") == 0;
    if (software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Window* window =
        SDL_CreateWindow("kvr floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 960, 720,
                         SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_RESIZABLE |
                             SDL_WINDOW_ALLOW_HIGHDPI | (software ? 0 : SDL_WINDOW_OPENGL));
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
    if (!renderer) return 1;
    SDL_Texture* picture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_STREAMING, width, height);
    SDL_Texture* enlarged = nullptr;
    int factor = 0;
    SDL_SetTextureScaleMode(picture, SDL_ScaleModeNearest);

    auto present = [&] {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer, &w, &h);
        if (w <= 0 || h <= 0) return;
        if (screen::enlarge_factor(w, h) != factor) {
            if (enlarged) SDL_DestroyTexture(enlarged);
            factor = screen::enlarge_factor(w, h);
            enlarged = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                         SDL_TEXTUREACCESS_TARGET, width * factor, height * factor);
            SDL_SetTextureScaleMode(enlarged, SDL_ScaleModeLinear);
        }
        SDL_UpdateTexture(picture, nullptr, pixels.data(), width * sizeof(uint32_t));
        SDL_SetRenderTarget(renderer, enlarged);
        SDL_RenderCopy(renderer, picture, nullptr, nullptr);
        SDL_SetRenderTarget(renderer, nullptr);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        const screen::Box box = screen::picture_box(w, h);
        const SDL_Rect target{box.x, box.y, box.w, box.h};
        SDL_RenderCopy(renderer, enlarged, nullptr, &target);
        SDL_RenderPresent(renderer);
    };

    present();
    const bool rings = !sounds && argc > 2 && SDL_strcmp(argv[2], "bell") == 0;
    if (rings) make_bell();
    SDL_AudioDeviceID bell = rings ? ring_bell() : 0;
    bool sound_started = false;
    for (;;) {
        SDL_Event event;
        if (!SDL_WaitEventTimeout(&event, 100)) continue;
        if (event.type == SDL_QUIT) break;
        if (event.type == SDL_WINDOWEVENT) present();
        if (sounds && !sound_started && event.type == SDL_KEYDOWN) {
            sound_started = true;
            bell = ring_bell();
        }
        if (bell != 0 && event.type == sound_over_event) {
            SDL_CloseAudioDevice(bell);
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            bell = 0;
        }
    }
    SDL_Quit();
    return 0;
}
