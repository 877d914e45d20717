#pragma once
// What a settlement statement is made of: the order, the lot selection, the
// advance and the options of the report form that opened it.

#include <QString>
#include <QVariant>

namespace purchase {

struct ParametrosAcerto {
    QVariant ordem;  // ID_ORDEM_COMPRA_GADO
    bool filtraLote = false;  // only the order's lots listed under key 1 of KARVO.CLAUSULA_IN
    bool reciboUnico = false;  // one statement for all the selected lots
    bool informaAdto = false;  // the advance is `valorAdiantamento`, else the settlements' sum
    double valorAdiantamento = 0;
    bool graxaria = false;  // rendering typifications included
    double aliquotaFunrural = 0;  // the order screen's rate; 0 when opened from billing
    QString layoutAcerto;  // LAYOUT_ACERTO of the order's company, trimmed
    bool agruparPorIdade = false;  // the age column shows
};

}  // namespace purchase
