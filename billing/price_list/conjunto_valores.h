#pragma once
// A read-only dataset over rows computed in the program, so that grids and
// data-aware edits show them like any query's rows.

#include <data/data.h>

#include <QStringList>
#include <QVariantList>

class TConjuntoValores : public TDataSet {
    Q_OBJECT
public:
    explicit TConjuntoValores(QObject* owner, QStringList colunas);

    // The rows; an open set is read again at once.
    void setLinhas(QList<QVariantList> linhas);
    const QStringList& colunas() const { return colunas_; }
    bool CanModify() const override { return false; }

protected:
    void openCursor() override { proxima_ = 0; }
    std::vector<data::FieldDef> fieldDefs() const override;
    bool fetchRow(QVariant* values) override;
    void closeCursor() override {}
    void writeChange(TUpdateKind) override;

private:
    QStringList colunas_;
    QList<QVariantList> linhas_;
    int proxima_ = 0;
};
