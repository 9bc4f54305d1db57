/*
 * Draws textured, tinted quads through OpenGL ES 2 functions fetched at run time. Create makes the
 * device and Initialize fills the function table, then builds the shader program, the fixed index
 * buffer and an empty vertex buffer; if a step fails, the half-built device is destroyed and the
 * caller gets null. In a frame BeginFrame must come before DrawQuads, because it sets the program,
 * buffers, vertex layout and blending that DrawQuads relies on. Uploads and draws share texture
 * unit 0, so DrawQuads binds its texture anew.
 */
#include "engine/render/detail/GlesDevice.h"

#include <algorithm>
#include <cstddef>
#include <vector>

// Types, constants and function-pointer types of OpenGL ES 2; no prototypes are called.
#include <GLES2/gl2.h>

#include "engine/render/Texture.h"

namespace Engine {

// One list with two uses: it declares the pointers in Functions and loads them in Initialize. A
// function added here is therefore also required, and a context that lacks it gets no device.
#define PELLUCORVA_GL_FUNCTIONS(X)                               \
    X(PFNGLACTIVETEXTUREPROC, ActiveTexture)                     \
    X(PFNGLATTACHSHADERPROC, AttachShader)                       \
    X(PFNGLBINDATTRIBLOCATIONPROC, BindAttribLocation)           \
    X(PFNGLBINDBUFFERPROC, BindBuffer)                           \
    X(PFNGLBINDTEXTUREPROC, BindTexture)                         \
    X(PFNGLBLENDFUNCSEPARATEPROC, BlendFuncSeparate)             \
    X(PFNGLBUFFERDATAPROC, BufferData)                           \
    X(PFNGLBUFFERSUBDATAPROC, BufferSubData)                     \
    X(PFNGLCLEARPROC, Clear)                                     \
    X(PFNGLCLEARCOLORPROC, ClearColor)                           \
    X(PFNGLCOMPILESHADERPROC, CompileShader)                     \
    X(PFNGLCREATEPROGRAMPROC, CreateProgram)                     \
    X(PFNGLCREATESHADERPROC, CreateShader)                       \
    X(PFNGLDELETEBUFFERSPROC, DeleteBuffers)                     \
    X(PFNGLDELETEPROGRAMPROC, DeleteProgram)                     \
    X(PFNGLDELETESHADERPROC, DeleteShader)                       \
    X(PFNGLDELETETEXTURESPROC, DeleteTextures)                   \
    X(PFNGLDISABLEPROC, Disable)                                 \
    X(PFNGLDRAWELEMENTSPROC, DrawElements)                       \
    X(PFNGLENABLEPROC, Enable)                                   \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray) \
    X(PFNGLFINISHPROC, Finish)                                   \
    X(PFNGLGENBUFFERSPROC, GenBuffers)                           \
    X(PFNGLGENTEXTURESPROC, GenTextures)                         \
    X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog)             \
    X(PFNGLGETPROGRAMIVPROC, GetProgramiv)                       \
    X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog)               \
    X(PFNGLGETSHADERIVPROC, GetShaderiv)                         \
    X(PFNGLGETSTRINGPROC, GetString)                             \
    X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation)           \
    X(PFNGLLINKPROGRAMPROC, LinkProgram)                         \
    X(PFNGLPIXELSTOREIPROC, PixelStorei)                         \
    X(PFNGLREADPIXELSPROC, ReadPixels)                           \
    X(PFNGLSHADERSOURCEPROC, ShaderSource)                       \
    X(PFNGLTEXIMAGE2DPROC, TexImage2D)                           \
    X(PFNGLTEXPARAMETERIPROC, TexParameteri)                     \
    X(PFNGLUNIFORM1IPROC, Uniform1i)                             \
    X(PFNGLUSEPROGRAMPROC, UseProgram)                           \
    X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer)         \
    X(PFNGLVIEWPORTPROC, Viewport)

// The pointers start null so that the destructor can tell which ones were loaded when Initialize
// gave up early.
struct GlesDevice::Functions {
#define PELLUCORVA_DECLARE(type, name) type name = nullptr;
    PELLUCORVA_GL_FUNCTIONS(PELLUCORVA_DECLARE)
#undef PELLUCORVA_DECLARE
};

namespace {

// 16-bit indices reach 65536 vertices: 16384 quads per draw call at most.
constexpr std::size_t MaxQuadsPerDraw = 16384;

// Positions arrive in clip space already, so they pass through without a matrix. The attribute
// names must match those bound to locations in Initialize.
constexpr const char* VertexShader = R"(
attribute vec2 aPosition;
attribute vec2 aUv;
attribute vec4 aColor;
varying vec2 vUv;
varying vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition, 0.0, 1.0);
}
)";

// The texel is multiplied by the vertex colour, so a white texel shows the plain colour and a
// white vertex colour shows the plain texture.
constexpr const char* FragmentShader = R"(
precision mediump float;
uniform sampler2D uTexture;
varying vec2 vUv;
varying vec4 vColor;
void main() {
    gl_FragColor = texture2D(uTexture, vUv) * vColor;
}
)";

}  // namespace

GlesDevice::GlesDevice() : mGl(std::make_unique<Functions>()) {}

std::unique_ptr<GlesDevice> GlesDevice::Create(ProcLoader loader, std::string& error) {
    // The constructor is private, so make_unique cannot reach it.
    std::unique_ptr<GlesDevice> device(new GlesDevice());
    if (!device->Initialize(loader, error)) {
        return nullptr;
    }
    return device;
}

bool GlesDevice::Initialize(ProcLoader loader, std::string& error) {
    Functions& gl = *mGl;
// The name is pasted into both the member and the string, so ActiveTexture loads
// "glActiveTexture". The first missing function ends Initialize, before any GL call is made.
#define PELLUCORVA_LOAD(type, name)                          \
    gl.name = reinterpret_cast<type>(loader("gl" #name));    \
    if (gl.name == nullptr) {                                \
        error = "OpenGL ES function gl" #name " is missing"; \
        return false;                                        \
    }
    PELLUCORVA_GL_FUNCTIONS(PELLUCORVA_LOAD)
#undef PELLUCORVA_LOAD

    auto compile = [&](GLenum kind, const char* source) -> GLuint {
        const GLuint shader = gl.CreateShader(kind);
        gl.ShaderSource(shader, 1, &source, nullptr);
        gl.CompileShader(shader);
        GLint ok = 0;
        gl.GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
        if (!ok) {
            char log[512] = {};
            gl.GetShaderInfoLog(shader, sizeof log, nullptr, log);
            error = std::string("shader does not compile: ") + log;
            gl.DeleteShader(shader);
            return 0;
        }
        return shader;
    };
    const GLuint vertex = compile(GL_VERTEX_SHADER, VertexShader);
    // compile returns 0 for a failure, which GL never gives as a valid shader name. The fragment
    // shader is not tried after a failed vertex shader, so error keeps the first reason.
    const GLuint fragment = vertex != 0 ? compile(GL_FRAGMENT_SHADER, FragmentShader) : 0;
    if (fragment == 0) {
        if (vertex != 0) {
            gl.DeleteShader(vertex);
        }
        return false;
    }
    mProgram = gl.CreateProgram();
    gl.AttachShader(mProgram, vertex);
    gl.AttachShader(mProgram, fragment);
    // Locations take effect only at link time, so they are bound before LinkProgram. BeginFrame
    // uses the same numbers 0, 1 and 2 for its vertex layout.
    gl.BindAttribLocation(mProgram, 0, "aPosition");
    gl.BindAttribLocation(mProgram, 1, "aUv");
    gl.BindAttribLocation(mProgram, 2, "aColor");
    gl.LinkProgram(mProgram);
    // A shader attached to a program is only marked for deletion here; GL frees it together with
    // the program.
    gl.DeleteShader(vertex);
    gl.DeleteShader(fragment);
    GLint linked = 0;
    gl.GetProgramiv(mProgram, GL_LINK_STATUS, &linked);
    if (!linked) {
        char log[512] = {};
        gl.GetProgramInfoLog(mProgram, sizeof log, nullptr, log);
        error = std::string("shader program does not link: ") + log;
        // mProgram stays set on this path; the destructor deletes it when Create drops the device.
        return false;
    }
    mTextureUniform = gl.GetUniformLocation(mProgram, "uTexture");

    // Every quad is two triangles over its four corners; the pattern never changes.
    std::vector<GLushort> indices(MaxQuadsPerDraw * 6);
    for (std::size_t quad = 0; quad < MaxQuadsPerDraw; ++quad) {
        // The last quad starts at 16383 * 4 = 65532, and its fourth corner is 65535, the largest
        // value a GLushort holds. A higher MaxQuadsPerDraw would wrap around to the first
        // vertices.
        const auto base = static_cast<GLushort>(quad * 4);
        // Corners go in order around the quad, and both triangles share the diagonal from corner 0
        // to corner 2. Quad 1 gives 4, 5, 6 and 6, 7, 4.
        const GLushort pattern[6] = {base,
                                     static_cast<GLushort>(base + 1),
                                     static_cast<GLushort>(base + 2),
                                     static_cast<GLushort>(base + 2),
                                     static_cast<GLushort>(base + 3),
                                     base};
        std::copy(std::begin(pattern), std::end(pattern),
                  indices.begin() + static_cast<std::ptrdiff_t>(quad * 6));
    }
    gl.GenBuffers(1, &mIndexBuffer);
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, mIndexBuffer);
    gl.BufferData(GL_ELEMENT_ARRAY_BUFFER,
                  static_cast<GLsizeiptr>(indices.size() * sizeof(GLushort)), indices.data(),
                  GL_STATIC_DRAW);
    // Only the name is made here; DrawQuads gives the buffer its storage with each upload.
    gl.GenBuffers(1, &mVertexBuffer);
    return true;
}

// Also runs after a failed Initialize, where function pointers may still be null and object names
// still 0, hence the checks. The context must still be current here.
GlesDevice::~GlesDevice() {
    if (mGl->DeleteBuffers != nullptr) {
        if (mVertexBuffer != 0) {
            mGl->DeleteBuffers(1, &mVertexBuffer);
        }
        if (mIndexBuffer != 0) {
            mGl->DeleteBuffers(1, &mIndexBuffer);
        }
    }
    if (mGl->DeleteProgram != nullptr && mProgram != 0) {
        mGl->DeleteProgram(mProgram);
    }
}

TextureHandle GlesDevice::CreateTexture(const Texture& texture) {
    GLuint handle = 0;
    mGl->GenTextures(1, &handle);
    UpdateTexture(handle, texture);
    return handle;
}

// Serves the first upload and later ones alike: TexImage2D specifies the whole image anew, so the
// size may differ from the previous version's.
void GlesDevice::UpdateTexture(TextureHandle handle, const Texture& texture) {
    const Functions& gl = *mGl;
    gl.ActiveTexture(GL_TEXTURE0);
    gl.BindTexture(GL_TEXTURE_2D, handle);
    // The default minifying filter wants mipmaps, and none are made here, so without this the
    // texture would be incomplete and sample as black. In ES 2, clamping to the edge is likewise
    // required for sizes that are not powers of two.
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Pixels may decode a PNG at this point. Its first row is the bottom one, which GL places at v
    // = 0.
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, texture.Width(), texture.Height(), 0, GL_RGBA,
                  GL_UNSIGNED_BYTE, texture.Pixels().data());
}

void GlesDevice::Finish() {
    mGl->Finish();
}

void GlesDevice::DestroyTexture(TextureHandle handle) {
    // DeleteTextures takes the address of a GLuint, hence the local copy.
    const GLuint name = handle;
    mGl->DeleteTextures(1, &name);
}

void GlesDevice::BeginFrame(int width, int height, Color clear) {
    const Functions& gl = *mGl;
    gl.Viewport(0, 0, width, height);
    gl.ClearColor(clear.r, clear.g, clear.b, clear.a);
    gl.Clear(GL_COLOR_BUFFER_BIT);
    // Quads cover one another in the order they are drawn, and a mirrored transform reverses their
    // winding, so neither depth nor facing may discard them.
    gl.Disable(GL_DEPTH_TEST);
    gl.Disable(GL_CULL_FACE);
    gl.Enable(GL_BLEND);
    // Colour blends by source alpha; the target's alpha stays opaque for screenshots.
    gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    gl.UseProgram(mProgram);
    // Sampler value 0 means unit GL_TEXTURE0, where DrawQuads binds. Uniform1i acts on the program
    // in use, so it follows UseProgram.
    gl.Uniform1i(mTextureUniform, 0);
    gl.BindBuffer(GL_ARRAY_BUFFER, mVertexBuffer);
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, mIndexBuffer);
    gl.EnableVertexAttribArray(0);
    gl.EnableVertexAttribArray(1);
    gl.EnableVertexAttribArray(2);
    // Each attribute pointer remembers the buffer bound to GL_ARRAY_BUFFER at the time of the
    // call, so mVertexBuffer must be bound first. DrawQuads may then refill that buffer without
    // setting the layout again.
    gl.VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                           reinterpret_cast<const void*>(offsetof(Vertex, x)));
    gl.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                           reinterpret_cast<const void*>(offsetof(Vertex, u)));
    // Colour bytes are normalised: 255 reaches the shader as 1.0 and 0 as 0.0.
    gl.VertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                           reinterpret_cast<const void*>(offsetof(Vertex, r)));
}

// Expects four vertices per quad, in order around it. An empty span draws nothing.
void GlesDevice::DrawQuads(TextureHandle texture, std::span<const Vertex> vertices) {
    const Functions& gl = *mGl;
    gl.ActiveTexture(GL_TEXTURE0);
    gl.BindTexture(GL_TEXTURE_2D, texture);
    // Long runs are cut where 16-bit indices end. 20000 quads are 80000 vertices: the first pass
    // draws 65536 of them (16384 quads), the second the other 14464 (3616 quads).
    for (std::size_t first = 0; first < vertices.size(); first += MaxQuadsPerDraw * 4) {
        const std::size_t count = std::min(vertices.size() - first, MaxQuadsPerDraw * 4);
        // Orphaning the buffer lets the driver keep drawing the previous contents.
        gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * sizeof(Vertex)),
                      vertices.data() + first, GL_STREAM_DRAW);
        // Each slice is uploaded to the start of the buffer, so the indices start from 0 every
        // time; nullptr is the offset into the bound index buffer. Four vertices take six indices.
        gl.DrawElements(GL_TRIANGLES, static_cast<GLsizei>(count / 4 * 6), GL_UNSIGNED_SHORT,
                        nullptr);
    }
}

bool GlesDevice::ReadPixels(int width, int height, std::vector<std::uint8_t>& rgba) {
    rgba.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
    // Rows are written without padding, to match the size given to rgba; GL returns the bottom row
    // first.
    mGl->PixelStorei(GL_PACK_ALIGNMENT, 1);
    mGl->ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return true;
}

std::string GlesDevice::Describe() const {
    // GetString can return null, for instance without a current context, and a std::string must
    // not be built from that.
    const auto* version = reinterpret_cast<const char*>(mGl->GetString(GL_VERSION));
    const auto* renderer = reinterpret_cast<const char*>(mGl->GetString(GL_RENDERER));
    return std::string(version != nullptr ? version : "?") + " on " +
           (renderer != nullptr ? renderer : "?");
}

}  // namespace Engine
