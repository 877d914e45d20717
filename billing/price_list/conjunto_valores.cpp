/*
 * Serves rows held in memory through the dataset interface: opening rewinds a cursor, and fetchRow
 * then copies out one row per call until none is left.
 */
#include "billing/price_list/conjunto_valores.h"

#include <stdexcept>

TConjuntoValores::TConjuntoValores(QObject* owner, QStringList colunas)
    : TDataSet(owner), colunas_(std::move(colunas)) {}

void TConjuntoValores::setLinhas(QList<QVariantList> linhas) {
    linhas_ = std::move(linhas);
    // Reopening sets proxima_ back to the first row; a closed set just keeps the rows.
    if (Active()) {
        Close();
        Open();
    }
}

std::vector<data::FieldDef> TConjuntoValores::fieldDefs() const {
    std::vector<data::FieldDef> defs;
    for (int c = 0; c < colunas_.size(); ++c) {
        data::FieldDef d;
        d.name = colunas_[c];
        // Text where the first row holds text, numbers otherwise.
        const bool texto = !linhas_.isEmpty() && linhas_.front().value(c).typeId() == QMetaType::QString;
        // With no rows, every column is declared numeric.
        d.type = texto ? ftString : ftFloat;
        d.size = texto ? 200 : 0;
        defs.push_back(d);
    }
    return defs;
}

bool TConjuntoValores::fetchRow(QVariant* values) {
    if (proxima_ >= linhas_.size()) return false;
    const QVariantList& l = linhas_[proxima_++];
    // A row shorter than colunas_ yields null for its missing cells.
    for (int c = 0; c < colunas_.size(); ++c) values[c] = l.value(c);
    return true;
}

void TConjuntoValores::writeChange(TUpdateKind) { throw std::logic_error("a computed set is not written"); }
