/*
 * Sets up a single textured rectangle, empty at first, with the YUV material, and passes each
 * frame to that material's state. The node owns both material and geometry and deletes them.
 * updateData() stores the pointer without copying, so the bytes must outlive the drawing.
 */
#include "ctexturenode.h"

#include "ctextureshader.h"

#include <QSGGeometry>
#include <QSGSimpleMaterial>

CTextureNode::CTextureNode()
{
    QSGSimpleMaterial<CTextureState> *material = CTextureShader::createMaterial();
    setMaterial(material);
    setFlag(QSGNode::OwnsMaterial, true);
    QSGGeometry *geometry = new QSGGeometry(QSGGeometry::defaultAttributes_TexturedPoint2D(), 4);
    QSGGeometry::updateTexturedRectGeometry(geometry, QRectF(), QRectF());
    setGeometry(geometry);
    setFlag(QSGNode::OwnsGeometry, true);
}

CTextureNode::~CTextureNode() = default;

void CTextureNode::updateData(const unsigned char *data, int width, int height)
{
    auto *simple = static_cast<QSGSimpleMaterial<CTextureState> *>(material());
    CTextureState *state = simple->state();
    state->data = data;
    state->width = width;
    state->height = height;
}
