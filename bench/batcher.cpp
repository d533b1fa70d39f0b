// Throughput of the 2D batcher against two peers, on the same quads: N
// textured quads a frame of 4 x 4 or 16 x 16 pixels, scattered over a
// 1024 x 768 window, alpha blended, with a texture change every 64 quads;
// every frame is cleared and presented.
//   Batcher   c_VORN::DrawQuad per quad, the way the whole game draws (a
//             depth-buffered screen, as the game has it);
//   SdlRender SDL2's own renderer, one SDL_RenderGeometry call per quad, as a
//             game submits sprites to it;
//   Limit     one indexed draw of all the quads, prebuilt in a static buffer,
//             with one texture and a minimal shader: no depth and no vertex
//             written per frame, the least work a frame of them can cost.
// The three take turns a few frames at a time within each run, and the runs
// of all sizes and counts are repeated in shuffled order, since the machine
// may be busy with other work; the table of quads per second and the ratios,
// each from the medians of the repetitions, is printed last. All three draw
// through the same GL path (the one the engine's window takes).
#include "VORN_Impl.h"

#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace
{
constexpr int kScreenW = 1024, kScreenH = 768;
constexpr int kTextureSize = 32;
constexpr int kTextures = 8;
constexpr int kTextureRun = 64; // quads between texture changes
constexpr uint32 kClearColour = 0xFF102040;
constexpr uint32 kQuadAlpha = 0xC0000000u;
const int kQuadSizes[] = {4, 16};
const int kQuadCounts[] = {1000, 10000, 50000};

constexpr int kFramesPerBlock = 4; // frames a way draws before the next takes its turn

// Repetitions and time per repetition unless given on the command line.
constexpr const char* kDefaultRepetitions = "--benchmark_repetitions=7";
constexpr const char* kDefaultMinTime = "--benchmark_min_time=0.5";

struct Quad
{
    float x, y;
    uint32 colour;
    int texture;
};

std::vector<Quad> makeQuads(int n, int size)
{
    std::vector<Quad> quads(static_cast<size_t>(n));
    uint32 seed = 12345;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    for (int i = 0; i < n; ++i)
    {
        Quad& q = quads[static_cast<size_t>(i)];
        q.x = static_cast<float>(next() % static_cast<uint32>(kScreenW - size));
        q.y = static_cast<float>(next() % static_cast<uint32>(kScreenH - size));
        q.colour = kQuadAlpha | (next() & 0xFFFFFF);
        q.texture = (i / kTextureRun) % kTextures;
    }
    return quads;
}

std::vector<uint32> texturePixels(int t)
{
    std::vector<uint32> pixels(kTextureSize * kTextureSize);
    for (int i = 0; i < kTextureSize * kTextureSize; ++i)
        pixels[static_cast<size_t>(i)] =
            0xFF000000u | (static_cast<uint32>(i * 2654435761u) >> 8) | static_cast<uint32>(t * 30);
    return pixels;
}

// The limit: its own window and GL 3.3 core context.
const char* const kLimitVertexShader = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec4 aColour;
layout(location = 2) in vec2 aTexCoord;
out vec4 vColour;
out vec2 vTexCoord;
void main()
{
    gl_Position = vec4(aPosition.x * (2.0 / 1024.0) - 1.0, 1.0 - aPosition.y * (2.0 / 768.0), 0.0, 1.0);
    vColour = aColour;
    vTexCoord = aTexCoord;
}
)";
const char* const kLimitFragmentShader = R"(#version 330 core
uniform sampler2D uTexture;
in vec4 vColour;
in vec2 vTexCoord;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vTexCoord) * vColour; }
)";

struct LimitVertex
{
    float x, y;
    uint32 colour; // ARGB, read as B, G, R, A bytes
    float u, v;
};

struct Bench
{
    VORN_Impl* core = nullptr;
    vornTexture textures[kTextures] = {};

    SDL_Window* sdlWindow = nullptr;
    SDL_Renderer* sdl = nullptr;
    SDL_Texture* sdlTextures[kTextures] = {};
    std::string sdlDriver;

    SDL_Window* limitWindow = nullptr;
    SDL_GLContext limitContext = nullptr;
    GLuint limitProgram = 0, limitTexture = 0, limitVao = 0;

    bool Open()
    {
        core = static_cast<VORN_Impl*>(vornCreate(1));
        core->SetState(STATE_FULLSCREEN, 0);
        core->SetState(STATE_ZBUFFER, 1);
        if (!core->Initialize())
            return false;
        for (int t = 0; t < kTextures; ++t)
        {
            std::vector<uint32> pixels = texturePixels(t);
            textures[t] = core->CreateTexture(kTextureSize, kTextureSize);
            uint32* p = core->LockTexture(textures[t], false, 0, 0, 0, 0);
            if (!p)
                return false;
            std::copy(pixels.begin(), pixels.end(), p);
            core->UnlockTexture(textures[t]);
        }
        return OpenSdl() && OpenLimit();
    }

    bool OpenSdl()
    {
        // SDL's renderer asks for the context it wants itself.
        SDL_GL_ResetAttributes();
        sdlWindow = SDL_CreateWindow("SDL renderer", 0, 0, kScreenW, kScreenH, SDL_WINDOW_SHOWN | SDL_WINDOW_OPENGL);
        sdl = sdlWindow ? SDL_CreateRenderer(sdlWindow, -1, SDL_RENDERER_ACCELERATED) : nullptr;
        if (!sdl)
            return false;
        SDL_RendererInfo info;
        SDL_GetRendererInfo(sdl, &info);
        sdlDriver = info.name;
        for (int t = 0; t < kTextures; ++t)
        {
            sdlTextures[t] = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kTextureSize,
                                               kTextureSize);
            if (!sdlTextures[t])
                return false;
            // Filtered and blended as the game's are.
            SDL_SetTextureScaleMode(sdlTextures[t], SDL_ScaleModeLinear);
            SDL_SetTextureBlendMode(sdlTextures[t], SDL_BLENDMODE_BLEND);
            std::vector<uint32> pixels = texturePixels(t);
            SDL_UpdateTexture(sdlTextures[t], nullptr, pixels.data(), kTextureSize * 4);
        }
        return true;
    }

    static GLuint compile(GLenum kind, const char* source)
    {
        GLuint s = glCreateShader(kind);
        glShaderSource(s, 1, &source, nullptr);
        glCompileShader(s);
        GLint ok = 0;
        glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
        return ok ? s : 0;
    }

    bool OpenLimit()
    {
        SDL_GL_ResetAttributes();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
        limitWindow = SDL_CreateWindow("limit", 0, 0, kScreenW, kScreenH, SDL_WINDOW_SHOWN | SDL_WINDOW_OPENGL);
        limitContext = limitWindow ? SDL_GL_CreateContext(limitWindow) : nullptr;
        if (!limitContext)
            return false;
        SDL_GL_SetSwapInterval(0);
        GLuint vs = compile(GL_VERTEX_SHADER, kLimitVertexShader);
        GLuint fs = compile(GL_FRAGMENT_SHADER, kLimitFragmentShader);
        if (!vs || !fs)
            return false;
        limitProgram = glCreateProgram();
        glAttachShader(limitProgram, vs);
        glAttachShader(limitProgram, fs);
        glLinkProgram(limitProgram);
        glDeleteShader(vs);
        glDeleteShader(fs);
        glUseProgram(limitProgram);
        glUniform1i(glGetUniformLocation(limitProgram, "uTexture"), 0);

        std::vector<uint32> pixels = texturePixels(0);
        glGenTextures(1, &limitTexture);
        glBindTexture(GL_TEXTURE_2D, limitTexture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kTextureSize, kTextureSize, 0, GL_BGRA,
                     GL_UNSIGNED_INT_8_8_8_8_REV, pixels.data());
        glGenVertexArrays(1, &limitVao);
        glBindVertexArray(limitVao);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_DITHER);
        return glGetError() == GL_NO_ERROR;
    }

    // The GL path taken, the depth bits the engine's window was given and
    // whether the screen is drawn straight into it.
    std::string Setting() const
    {
        core->device->MakeCurrent();
        int depth = 0;
        SDL_GL_GetAttribute(SDL_GL_DEPTH_SIZE, &depth);
        char text[160];
        std::snprintf(text, sizeof text, "%s, window depth %d bits, %s; SDL renderer: %s",
                      SDL_GetHintBoolean(SDL_HINT_VIDEO_X11_FORCE_EGL, SDL_FALSE) ? "EGL" : "GLX", depth,
                      core->device->BackBufferOnWindow() ? "drawn straight into the window" : "drawn offscreen",
                      sdlDriver.c_str());
        return text;
    }

    void Close()
    {
        if (limitContext)
        {
            SDL_GL_MakeCurrent(limitWindow, limitContext);
            glDeleteVertexArrays(1, &limitVao);
            glDeleteTextures(1, &limitTexture);
            glDeleteProgram(limitProgram);
            SDL_GL_DeleteContext(limitContext);
        }
        if (limitWindow)
            SDL_DestroyWindow(limitWindow);
        for (SDL_Texture* t : sdlTextures)
            if (t)
                SDL_DestroyTexture(t);
        if (sdl)
            SDL_DestroyRenderer(sdl);
        if (sdlWindow)
            SDL_DestroyWindow(sdlWindow);
        for (vornTexture t : textures)
            if (t)
                core->FreeTexture(t);
        core->Shutdown();
        core->Release();
    }
};

Bench g_bench;

// The quads of one benchmark in the form each way draws them.
struct Frames
{
    int count = 0;
    std::vector<vornQuad> vorn;
    std::vector<SDL_Vertex> sdl;
    GLuint limitBuffers[2] = {};
    GLsizei limitIndices = 0;

    Frames(int size, int n) : count(n)
    {
        std::vector<LimitVertex> vertices;
        std::vector<GLuint> indices;
        for (const Quad& q : makeQuads(n, size))
        {
            float x2 = q.x + static_cast<float>(size), y2 = q.y + static_cast<float>(size);
            vornQuad v{};
            v.v[0] = {q.x, q.y, 0.5f, q.colour, 0, 0};
            v.v[1] = {x2, q.y, 0.5f, q.colour, 1, 0};
            v.v[2] = {x2, y2, 0.5f, q.colour, 1, 1};
            v.v[3] = {q.x, y2, 0.5f, q.colour, 0, 1};
            v.tex = g_bench.textures[q.texture];
            v.blend = BLEND_ALPHABLEND;
            vorn.push_back(v);

            SDL_Color c{static_cast<Uint8>(q.colour >> 16), static_cast<Uint8>(q.colour >> 8),
                        static_cast<Uint8>(q.colour), static_cast<Uint8>(q.colour >> 24)};
            sdl.push_back({{q.x, q.y}, c, {0, 0}});
            sdl.push_back({{x2, q.y}, c, {1, 0}});
            sdl.push_back({{x2, y2}, c, {1, 1}});
            sdl.push_back({{q.x, y2}, c, {0, 1}});

            GLuint first = static_cast<GLuint>(vertices.size());
            vertices.push_back({q.x, q.y, q.colour, 0, 0});
            vertices.push_back({x2, q.y, q.colour, 1, 0});
            vertices.push_back({x2, y2, q.colour, 1, 1});
            vertices.push_back({q.x, y2, q.colour, 0, 1});
            for (GLuint k : {0u, 1u, 2u, 2u, 3u, 0u})
                indices.push_back(first + k);
        }
        limitIndices = static_cast<GLsizei>(indices.size());
        SDL_GL_MakeCurrent(g_bench.limitWindow, g_bench.limitContext);
        glGenBuffers(2, limitBuffers);
        glBindVertexArray(g_bench.limitVao);
        glBindBuffer(GL_ARRAY_BUFFER, limitBuffers[0]);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(LimitVertex)),
                     vertices.data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, limitBuffers[1]);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLuint)),
                     indices.data(), GL_STATIC_DRAW);
        auto at = [](size_t offset) { return reinterpret_cast<const void*>(offset); };
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(LimitVertex), at(offsetof(LimitVertex, x)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(LimitVertex),
                              at(offsetof(LimitVertex, colour)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(LimitVertex), at(offsetof(LimitVertex, u)));
    }
    ~Frames()
    {
        SDL_GL_MakeCurrent(g_bench.limitWindow, g_bench.limitContext);
        glDeleteBuffers(2, limitBuffers);
    }
    Frames(const Frames&) = delete;
    Frames& operator=(const Frames&) = delete;

    // The batcher: the game's way, a depth-buffered screen cleared as the
    // game clears it.
    void Batcher() const
    {
        c_VORN* core = g_bench.core;
        core->BeginScene(nullptr);
        core->ClearBuffers(kClearColour, true, true, false);
        for (const vornQuad& q : vorn)
            core->DrawQuad(&q);
        core->EndScene();
    }

    void SdlRender() const
    {
        static const int kQuadIndices[6] = {0, 1, 2, 2, 3, 0};
        SDL_Renderer* r = g_bench.sdl;
        SDL_SetRenderDrawColor(r, (kClearColour >> 16) & 0xFF, (kClearColour >> 8) & 0xFF, kClearColour & 0xFF, 0xFF);
        SDL_RenderClear(r);
        for (size_t i = 0; i < vorn.size(); ++i)
            SDL_RenderGeometry(r, g_bench.sdlTextures[(i / kTextureRun) % kTextures], &sdl[i * 4], 4, kQuadIndices,
                               6);
        SDL_RenderPresent(r);
    }

    void Limit() const
    {
        SDL_GL_MakeCurrent(g_bench.limitWindow, g_bench.limitContext);
        glBindVertexArray(g_bench.limitVao);
        glUseProgram(g_bench.limitProgram);
        glBindTexture(GL_TEXTURE_2D, g_bench.limitTexture);
        glViewport(0, 0, kScreenW, kScreenH);
        glClearColor(((kClearColour >> 16) & 0xFF) / 255.0f, ((kClearColour >> 8) & 0xFF) / 255.0f,
                     (kClearColour & 0xFF) / 255.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glDrawElements(GL_TRIANGLES, limitIndices, GL_UNSIGNED_INT, nullptr);
        SDL_GL_SwapWindow(g_bench.limitWindow);
    }
};

const char* const kWays[] = {"batcher", "sdl", "limit"};
constexpr int kWayCount = 3;

double median(std::vector<double> values)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

// One iteration draws a block of frames each way, the ways taking turns
// (and the first turn moving on each time), so all three meet the same
// load of the machine; a way's rate comes from the median of its blocks.
void BM_Frames(benchmark::State& state)
{
    Frames frames(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    std::vector<double> blocks[kWayCount];
    int turn = 0;
    for (auto _ : state)
    {
        for (int k = 0; k < kWayCount; ++k)
        {
            int way = (turn + k) % kWayCount;
            auto start = std::chrono::steady_clock::now();
            for (int f = 0; f < kFramesPerBlock; ++f)
            {
                if (way == 0)
                    frames.Batcher();
                else if (way == 1)
                    frames.SdlRender();
                else
                    frames.Limit();
            }
            blocks[way].push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        }
        ++turn;
    }
    for (int way = 0; way < kWayCount; ++way)
    {
        double seconds = median(blocks[way]);
        state.counters[kWays[way]] = seconds > 0 ? frames.count * kFramesPerBlock / seconds : 0.0;
    }
}

// Keeps the rates of every repetition, prints the usual table as it goes and
// the comparison at the end.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
        {
            if (run.run_type != Run::RT_Iteration || run.error_occurred)
                continue;
            // "BM_Frames/size:S/quads:N"
            std::string name = run.benchmark_name();
            Key key{};
            size_t slash = name.find('/');
            if (slash == std::string::npos ||
                std::sscanf(name.c_str() + slash, "/size:%d/quads:%d", &key.size, &key.count) != 2)
                continue;
            for (const char* way : kWays)
            {
                auto it = run.counters.find(way);
                if (it != run.counters.end())
                    m_rates[key][way].push_back(it->second.value);
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void PrintRatios(const std::string& setting) const
    {
        printf("\nQuads per second, medians of interleaved repetitions (%s)\n", setting.c_str());
        printf("%6s %7s %12s %12s %12s %12s %12s %5s\n", "size", "quads", "batcher", "sdl", "limit", "batcher/sdl",
               "batcher/lim", "reps");
        for (const auto& [key, rates] : m_rates)
        {
            auto rate = [&rates](const char* way) {
                auto it = rates.find(way);
                return it == rates.end() ? 0.0 : median(it->second);
            };
            double b = rate("batcher"), s = rate("sdl"), l = rate("limit");
            size_t reps = rates.count("batcher") ? rates.at("batcher").size() : 0;
            printf("%3dx%-2d %7d %12.0f %12.0f %12.0f %12.2f %12.2f %5zu\n", key.size, key.size, key.count, b, s, l,
                   s > 0 ? b / s : 0.0, l > 0 ? b / l : 0.0, reps);
        }
    }

private:
    struct Key
    {
        int size, count;
        bool operator<(const Key& o) const { return size != o.size ? size < o.size : count < o.count; }
    };
    std::map<Key, std::map<std::string, std::vector<double>>> m_rates;
};

void registerAll()
{
    benchmark::internal::Benchmark* b = benchmark::RegisterBenchmark("BM_Frames", BM_Frames);
    for (int size : kQuadSizes)
        for (int count : kQuadCounts)
            b->Args({size, count});
    b->ArgNames({"size", "quads"})->Unit(benchmark::kMillisecond)->UseRealTime();
}

bool hasFlag(int argc, char** argv, const char* prefix)
{
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], prefix, std::strlen(prefix)) == 0)
            return true;
    return false;
}
} // namespace

int main(int argc, char** argv)
{
    setenv("ALSOFT_DRIVERS", "null", 0);
    // Interleaved repetitions unless the command line says otherwise.
    std::vector<char*> args(argv, argv + argc);
    std::string reps = kDefaultRepetitions, minTime = kDefaultMinTime;
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    if (!hasFlag(argc, argv, "--benchmark_repetitions"))
        args.push_back(reps.data());
    if (!hasFlag(argc, argv, "--benchmark_min_time"))
        args.push_back(minTime.data());
    if (!hasFlag(argc, argv, "--benchmark_enable_random_interleaving"))
        args.push_back(interleave.data());
    int count = static_cast<int>(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&count, args.data());
    if (!g_bench.Open())
    {
        fprintf(stderr, "batcher bench: no window, device, SDL renderer or GL context\n");
        return 1;
    }
    registerAll();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios(g_bench.Setting());
    g_bench.Close();
    benchmark::Shutdown();
    return 0;
}
