#pragma once
#include "ctexturestate.h"

#include <QSGGeometryNode>

// The scene-graph node of a video view: one textured rectangle drawn by the
// YUV shader.
class CTextureNode : public QSGGeometryNode
{
public:
    CTextureNode();
    ~CTextureNode() override;

    void updateData(const unsigned char *data, int width, int height);
};
