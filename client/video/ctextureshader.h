#pragma once
#include "ctexturestate.h"

#include <QSGSimpleMaterialShader>

class QOpenGLFunctions;

// Converts a frame's Y, U and V planes, uploaded as three single-channel
// textures, to RGB on the graphics processor.
class CTextureShader : public QSGSimpleMaterialShader<CTextureState>
{
    QSG_DECLARE_SIMPLE_SHADER(CTextureShader, CTextureState)
public:
    CTextureShader() = default;
    ~CTextureShader() override;

    void initialize() override;
    const char *vertexShader() const override;
    const char *fragmentShader() const override;
    void updateState(const CTextureState *newState, const CTextureState *oldState) override;
    void resolveUniforms() override;
    QList<QByteArray> attributes() const override;

private:
    QOpenGLFunctions *functions = nullptr;
    int locationY = -1;
    int locationU = -1;
    int locationV = -1;
    unsigned int textures[3] = { 0, 0, 0 };
};
