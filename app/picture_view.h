// PictureView: an SVG picture that the user zooms (the wheel, or Ctrl + "+"
// and "-"; Ctrl+0 fits it to the view) and pans (dragging, or the scroll
// bars).
//
//   PictureView view(parent);
//   view.SetSvg(svg_bytes);   // false when the bytes are no SVG
#pragma once

#include <QByteArray>
#include <QGraphicsView>

class QGraphicsSvgItem;
class QSvgRenderer;

namespace zelkit::app {

class PictureView : public QGraphicsView {
  Q_OBJECT

 public:
  explicit PictureView(QWidget* parent = nullptr);
  ~PictureView() override;

  // Shows svg fitted to the view, or nothing when svg is empty; false (and
  // nothing shown) when it cannot be read.
  bool SetSvg(const QByteArray& svg);
  const QByteArray& Svg() const { return svg_; }

  // The picture drawn at scale (1 = its own size), for saving as PNG.
  QImage Render(qreal scale) const;

  void ZoomBy(qreal factor);
  void FitToView();

 protected:
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QByteArray svg_;
  QSvgRenderer* renderer_ = nullptr;
  QGraphicsSvgItem* item_ = nullptr;
};

}  // namespace zelkit::app
