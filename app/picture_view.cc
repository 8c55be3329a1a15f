#include "picture_view.h"

#include <QGraphicsScene>
#include <QGraphicsSvgItem>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QSvgRenderer>
#include <QWheelEvent>

#include <memory>

namespace zelkit::app {

PictureView::PictureView(QWidget* parent) : QGraphicsView(parent) {
  setScene(new QGraphicsScene(this));
  setDragMode(QGraphicsView::ScrollHandDrag);
  setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
  setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                 QPainter::SmoothPixmapTransform);
  setBackgroundBrush(Qt::white);
}

PictureView::~PictureView() = default;

bool PictureView::SetSvg(const QByteArray& svg) {
  scene()->clear();  // deletes item_
  item_ = nullptr;
  delete renderer_;
  renderer_ = nullptr;
  svg_.clear();
  resetTransform();
  if (svg.isEmpty()) return true;
  auto renderer = std::make_unique<QSvgRenderer>(svg);
  if (!renderer->isValid()) return false;
  renderer_ = renderer.release();
  renderer_->setParent(this);
  item_ = new QGraphicsSvgItem();
  item_->setSharedRenderer(renderer_);
  scene()->addItem(item_);
  scene()->setSceneRect(item_->boundingRect());
  svg_ = svg;
  FitToView();
  return true;
}

QImage PictureView::Render(qreal scale) const {
  if (renderer_ == nullptr) return {};
  const QSize size = (QSizeF(renderer_->defaultSize()) * scale).toSize();
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
  renderer_->render(&painter);
  return image;
}

void PictureView::ZoomBy(qreal factor) {
  // Between a twentieth and twenty times the picture's own size.
  const qreal now = transform().m11();
  if ((factor > 1 && now > 20) || (factor < 1 && now < 0.05)) return;
  scale(factor, factor);
}

void PictureView::FitToView() {
  if (item_ == nullptr) return;
  resetTransform();
  fitInView(item_, Qt::KeepAspectRatio);
  // Small pictures are shown at their own size, not blown up.
  if (transform().m11() > 1) resetTransform();
}

void PictureView::wheelEvent(QWheelEvent* event) {
  const int steps = event->angleDelta().y();
  if (steps == 0) {
    QGraphicsView::wheelEvent(event);
    return;
  }
  ZoomBy(steps > 0 ? 1.25 : 0.8);
  event->accept();
}

void PictureView::keyPressEvent(QKeyEvent* event) {
  if (event->modifiers() & Qt::ControlModifier) {
    switch (event->key()) {
      case Qt::Key_Plus:
      case Qt::Key_Equal:
        ZoomBy(1.25);
        return;
      case Qt::Key_Minus:
        ZoomBy(0.8);
        return;
      case Qt::Key_0:
        FitToView();
        return;
      default:
        break;
    }
  }
  QGraphicsView::keyPressEvent(event);
}

}  // namespace zelkit::app
