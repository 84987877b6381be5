#pragma once

#include <cstdint>

#include "mobile/model/domain/DomainObjectBase.h"
#include "project_designer/model/IDimensionInfo.h"

namespace mobile::model::domain {

// The base of the printable objects (Book, Card, Calendar, Cover): finished
// size, bleed and trim in millimetres, columns of each subclass's table. The
// print size adds bleed and trim on both sides; Book and Cover differ.
class DomainPrintableObject : public DomainObjectBase, public virtual project_designer::model::IDimensionInfo {
public:
    explicit DomainPrintableObject(int32_t remoteId = 0) : DomainObjectBase(remoteId) {}

    double width() const override { return width_; }
    void setWidth(double v) { width_ = v; }
    double height() const override { return height_; }
    void setHeight(double v) { height_ = v; }
    double bleedX() const override { return bleedX_; }
    void setBleedX(double v) { bleedX_ = v; }
    double bleedY() const override { return bleedY_; }
    void setBleedY(double v) { bleedY_ = v; }
    double trimX() const override { return trimX_; }
    void setTrimX(double v) { trimX_ = v; }
    double trimY() const override { return trimY_; }
    void setTrimY(double v) { trimY_ = v; }

    double getPrintWidth() const override { return width_ + 2 * (bleedX_ + trimX_); }
    double getPrintHeight() const override { return height_ + 2 * (bleedY_ + trimY_); }

private:
    double width_ = 0;
    double height_ = 0;
    double bleedX_ = 0;
    double bleedY_ = 0;
    double trimX_ = 0;
    double trimY_ = 0;
};

}  // namespace mobile::model::domain
