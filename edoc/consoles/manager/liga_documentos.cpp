// The buttons of the documents print, the undo of invoicing and the trip tab.
#include "edoc/consoles/manager/edoc.h"
#include "edoc/consoles/manager/documentos_console.h"

#include <ui/controls.h>
#include <ui/guard.h>

#include <QBoxLayout>

namespace edoc::documentos {

void enviarArquivosExpedicao(TF_eDoc& f, TQuery* selecao) {
    Console c = consoleDocumentos(f);
    documentos::enviarArquivosExpedicao(c, selecao);
}

void ligaDocumentosConsoleManager(TF_eDoc& f) {
    auto* viagem = new QHBoxLayout;
    auto* obs = new TBitBtn(f.TabSheetViagem, QString::fromUtf8("Observações"));
    obs->setObjectName(QStringLiteral("btnObservacoesViagem"));
    auto* desfaz = new TBitBtn(f.TabSheetViagem, QString::fromUtf8("Desfazer Manifestação"));
    desfaz->setObjectName(QStringLiteral("btnDesfazerFaturamentoCTe"));
    viagem->addWidget(obs);
    viagem->addWidget(desfaz);
    viagem->addStretch(1);
    if (auto* l = qobject_cast<QBoxLayout*>(f.TabSheetViagem->layout())) l->addLayout(viagem);
    f.defineComando(obs, [&f] { btnObservacoesViagemClick(f); });
    f.defineComando(desfaz, [&f] { btnDesfazerFaturamentoCTeClick(f); });
    f.defineComando(f.btnDesfazer, [&f] { btnDesfazerClick(f); });
    for (TBitBtn* b : {f.btnDocumentos, f.btnDocumentosPy}) f.defineComando(b, [&f] { btnDocumentosClick(f); });
}

}  // namespace edoc::documentos
