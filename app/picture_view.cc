#include "picture_view.h"

#include <QGraphicsScene>
#include <QMouseEvent>
#include <QXmlStreamReader>
#include <QGraphicsSvgItem>
#include <QImage>
#include <QKeyEvent>
#include <QResizeEvent>
#include <QShowEvent>
#include <QPainter>
#include <QSvgRenderer>
#include <QWheelEvent>

#include <memory>

namespace zelkit::app {
namespace {

// The node groups of a Graphviz SVG and the claim each stands for:
// <g id="node3" class="node"><title>c2</title>… is claim index 2.
std::vector<QString> ClaimNodes(const QByteArray& svg) {
  std::vector<QString> nodes;
  QXmlStreamReader xml(svg);
  QString group;  // the node group being read
  while (!xml.atEnd()) {
    if (!xml.readNextStartElement()) continue;
    if (xml.name() == u"g" && xml.attributes().value(QLatin1StringView("class")) == u"node") {
      group = xml.attributes().value(QLatin1StringView("id")).toString();
    } else if (xml.name() == u"title" && !group.isEmpty()) {
      const QString title = xml.readElementText();
      bool number = false;
      const qulonglong index = title.startsWith(u'c') ? title.mid(1).toULongLong(&number) : 0;
      // An index beyond the claims of any picture is no claim of this one.
      if (number && index < (qulonglong{1} << 20)) {
        if (nodes.size() <= index) nodes.resize(static_cast<std::size_t>(index) + 1);
        nodes[static_cast<std::size_t>(index)] = group;
      }
      group.clear();
    }
  }
  return nodes;
}

}  // namespace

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
  node_elements_ = ClaimNodes(svg);
  FitToView();
  return true;
}

QRectF PictureView::NodeBox(const QString& element) const {
  if (renderer_ == nullptr || element.isEmpty() || !renderer_->elementExists(element)) return {};
  // From the SVG's user space to the item's, which is the picture's own size.
  const QRectF box = renderer_->transformForElement(element).mapRect(renderer_->boundsOnElement(element));
  const QRectF view_box = renderer_->viewBoxF();
  const QSizeF size = renderer_->defaultSize();
  if (view_box.isEmpty()) return box;
  const qreal sx = size.width() / view_box.width();
  const qreal sy = size.height() / view_box.height();
  return {(box.x() - view_box.x()) * sx, (box.y() - view_box.y()) * sy, box.width() * sx, box.height() * sy};
}

std::optional<QRect> PictureView::ClaimRect(std::size_t index) const {
  if (index >= node_elements_.size()) return std::nullopt;
  const QRectF box = NodeBox(node_elements_[index]);
  if (box.isEmpty()) return std::nullopt;
  return mapFromScene(item_->mapToScene(box)).boundingRect();
}

void PictureView::mousePressEvent(QMouseEvent* event) {
  pressed_at_ = event->position().toPoint();
  QGraphicsView::mousePressEvent(event);
}

void PictureView::mouseReleaseEvent(QMouseEvent* event) {
  QGraphicsView::mouseReleaseEvent(event);
  if (event->button() != Qt::LeftButton || item_ == nullptr) return;
  const QPoint at = event->position().toPoint();
  // A drag pans the picture; only a click chooses.
  if ((at - pressed_at_).manhattanLength() > 4) return;
  const QPointF point = item_->mapFromScene(mapToScene(at));
  for (std::size_t index = 0; index < node_elements_.size(); ++index) {
    if (NodeBox(node_elements_[index]).contains(point)) {
      emit ClaimChosen(index);
      return;
    }
  }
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
  fitting_ = false;
  // Between a twentieth and twenty times the picture's own size.
  const qreal now = transform().m11();
  if ((factor > 1 && now > 20) || (factor < 1 && now < 0.05)) return;
  scale(factor, factor);
}

void PictureView::FitToView() {
  fitting_ = true;
  Fit();
}

void PictureView::Fit() {
  if (item_ == nullptr) return;
  resetTransform();
  fitInView(item_, Qt::KeepAspectRatio);
  // Small pictures are shown at their own size, not blown up.
  if (transform().m11() > 1) resetTransform();
}

void PictureView::showEvent(QShowEvent* event) {
  QGraphicsView::showEvent(event);
  if (fitting_) Fit();
}

void PictureView::resizeEvent(QResizeEvent* event) {
  QGraphicsView::resizeEvent(event);
  if (fitting_) Fit();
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
