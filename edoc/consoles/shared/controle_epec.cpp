/*
 * Switches the standby timer by the company's parameters and marks entries of a mode list as
 * disabled. The mark and the list's fallback index live on the widget itself, as an item role and
 * the "Tag" property, so the functions keep no state of their own. An active control without an
 * interval ends in Abort and not in a normal return.
 */
#include "edoc/consoles/shared/controle_epec.h"

#include "edoc/consoles/shared/temporizador.h"

#include "framework/routines/temp_query.h"

#include <data/data.h>
#include <ui/controls.h>
#include <ui/guard.h>
#include <ui/services.h>

namespace edoc {

namespace {
constexpr int kMarcaDesabilitado = 1;
constexpr int kPapelMarca = Qt::UserRole + 1;
}  // namespace

void HabilitarControleContingenciaEPEC(TQuery& Q_Parametros, TQuery* datasetAtual, TTimer& TimerStandBy,
                                       bool Habilitar) {
    // Parameters that are already open are used as they stand, so the query must be closed before
    // another company's values can be read.
    if (!Q_Parametros.Active()) {
        Q_Parametros.ParamByName("codigo_empresa")
            ->setValue(datasetAtual ? datasetAtual->FieldByName("codigo_empresa")->Value() : QVariant());
        Q_Parametros.Open();
    }
    const bool ativa = Q_Parametros.FieldByName("ativa_controle_epec")->AsInteger() == 1;
    if (ativa) {
        const int intervalo = Q_Parametros.FieldByName("controle_epec_intervalo")->AsInteger();
        if (intervalo == 0) {
            // Stopped before the box opens, since a timer can still fire while a modal dialog runs
            // its event loop.
            TimerStandBy.setEnabled(false);
            MessageDlg(QString::fromUtf8("Intervalo para o Controle de Contingência EPEC não configurado nos "
                                         "Parametros da NFe. Por favor Verique!"),
                       mtWarning, mbOK);
            Abort();
        }
        // Minutes to milliseconds: 5 gives 300000.
        TimerStandBy.setInterval(intervalo * 60000);
    } else {
        // The company's switch overrides the caller's request.
        Habilitar = false;
    }
    TimerStandBy.setEnabled(Habilitar);
}

bool permiteContingenciaFSDA(double codigoEmpresa) {
    auto q = routines::consulta({" SELECT nvl(permite_contigencia_FSDA,1) permite_contigencia_FSDA ",
                                 "   FROM karvo_ven.parametros where codigo_empresa = :codigo_empresa "});
    q->ParamByName("codigo_empresa")->setValue(codigoEmpresa);
    q->Open();
    return !q->IsEmpty() && q->FieldByName("permite_contigencia_FSDA")->AsInteger() == 1;
}

bool itemModoDesabilitado(const TComboBox* lista, int indice) {
    // An unmarked item has no data under this role, and an invalid QVariant converts to 0, so it
    // reads as enabled.
    return lista && indice >= 0 && indice < lista->count() && lista->itemData(indice, kPapelMarca).toInt() == kMarcaDesabilitado;
}

void desabilitarItemModo(TComboBox* lista, int indice, bool desabilitar, bool vPermiteContigenciaFSDA) {
    if (!lista || vPermiteContigenciaFSDA || indice < 0 || indice >= lista->count() || !desabilitar) return;
    // Without this check a second call would append the suffix again.
    if (itemModoDesabilitado(lista, indice)) return;
    if (lista->currentIndex() == indice) defineTagLista(lista, -1);
    lista->setItemData(indice, kMarcaDesabilitado, kPapelMarca);
    lista->setItemText(indice, lista->itemText(indice) + QStringLiteral(" (Desabilitado)"));
}

int tagLista(const TComboBox* lista) { return lista ? lista->property("Tag").toInt() : 0; }

void defineTagLista(TComboBox* lista, int tag) {
    if (lista) lista->setProperty("Tag", tag);
}

}  // namespace edoc
