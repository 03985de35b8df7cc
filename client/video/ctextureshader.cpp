/*
 * Uploads a packed 4:2:0 frame as three luminance textures and combines them to RGB in the
 * fragment shader. initialize() needs a current OpenGL context and creates the textures;
 * updateState() then fills them and points each sampler at its texture unit, 0 to 2.
 */
#include "ctextureshader.h"

#include <QOpenGLContext>
#include <QOpenGLFunctions>

CTextureShader::~CTextureShader()
{
    // Textures can be deleted only with a current context; functions is null if initialize() never
    // ran.
    if (functions && textures[0] && QOpenGLContext::currentContext())
        functions->glDeleteTextures(3, textures);
}

const char *CTextureShader::vertexShader() const
{
    return "uniform highp mat4 qt_Matrix; attribute vec4 vertexIn; attribute vec2 textureIn; varying vec2 textureOut; "
           "void main(void) { gl_Position = qt_Matrix * vertexIn; textureOut = textureIn; }";
}

const char *CTextureShader::fragmentShader() const
{
    // GLSL fills matrices by column, so the three triples are the weights of Y, U and V: red is Y
    // + 1.13983 V, blue Y + 2.03211 U. Subtracting 0.5 centres the chroma on zero. Opacity scales
    // all four channels because the scene graph blends premultiplied colours.
    return "varying vec2 textureOut; uniform sampler2D tex_y; uniform sampler2D tex_u; uniform sampler2D tex_v; "
           "uniform lowp float qt_Opacity; void main(void) { vec3 yuv; vec3 rgb; "
           "yuv.x = texture2D(tex_y, textureOut).r; yuv.y = texture2D(tex_u, textureOut).r - 0.5; "
           "yuv.z = texture2D(tex_v, textureOut).r - 0.5; "
           "rgb = mat3(1.0, 1.0, 1.0, 0.0, -0.39465, 2.03211, 1.13983, -0.58060, 0.0) * yuv; "
           "gl_FragColor = vec4(rgb, 1.0) * qt_Opacity; }";
}

QList<QByteArray> CTextureShader::attributes() const
{
    // The order must follow the node's geometry, position first and texture coordinates second.
    return { QByteArrayLiteral("vertexIn"), QByteArrayLiteral("textureIn") };
}

void CTextureShader::resolveUniforms()
{
    locationY = program()->uniformLocation("tex_y");
    locationU = program()->uniformLocation("tex_u");
    locationV = program()->uniformLocation("tex_v");
}

void CTextureShader::initialize()
{
    // The base looks up qt_Matrix and qt_Opacity and then resolves ours.
    QSGSimpleMaterialShader<CTextureState>::initialize();
    functions = QOpenGLContext::currentContext()->functions();
    program()->bind();
    functions->glGenTextures(3, textures);
}

void CTextureShader::updateState(const CTextureState *state, const CTextureState *)
{
    // Without a usable frame nothing is uploaded and the textures keep what they held.
    if (!state || !state->data || state->width <= 0 || state->height <= 0)
        return;
    const int w = state->width;
    const int h = state->height;
    // Chroma planes of odd sizes round up, as the decoder packs them.
    const int cw = (w + 1) / 2, ch = (h + 1) / 2;
    const int sizes[3][2] = { { w, h }, { cw, ch }, { cw, ch } };
    // A 5 x 3 frame has chroma planes of 3 x 2, so the planes start at 0, 15 and 21 and the frame
    // must hold 27 bytes.
    const qint64 offsets[3] = { 0, qint64(w) * h, qint64(w) * h + qint64(cw) * ch };
    const int locations[3] = { locationY, locationU, locationV };
    // Rows of the chroma planes need not be a multiple of four bytes wide.
    functions->glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (int plane = 0; plane < 3; ++plane) {
        functions->glActiveTexture(GL_TEXTURE0 + plane);
        functions->glBindTexture(GL_TEXTURE_2D, textures[plane]);
        functions->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        functions->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        functions->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        functions->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        functions->glTexImage2D(GL_TEXTURE_2D, 0, GL_LUMINANCE, sizes[plane][0], sizes[plane][1], 0, GL_LUMINANCE,
            GL_UNSIGNED_BYTE, state->data + offsets[plane]);
        program()->setUniformValue(locations[plane], plane);
    }
    // Puts back unit 0 and OpenGL's default alignment, so that later uploads which rely on them
    // are not upset.
    functions->glActiveTexture(GL_TEXTURE0);
    functions->glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
}
