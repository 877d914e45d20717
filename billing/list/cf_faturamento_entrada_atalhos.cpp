/*
 * Lays out the shortcut panel as a column of buttons with a checkbox, and gives the same actions a
 * second way in through PopupMenu3 with Ctrl keys. Buttons and menu items are separate objects,
 * tied together only by the texts registered in the translator under their object names. The
 * constructor attaches no click handler and opens no query, so the panel does nothing until its
 * user wires the controls.
 */
#include "billing/list/cf_faturamento_entrada_atalhos.h"

#include "framework/forms/base_layout.h"
#include "framework/forms/layout_helpers.h"

#include <data/data.h>
#include <ui/lang.h>

#include <QApplication>
#include <QVBoxLayout>

namespace {

// The object name matters beyond debugging: the translator finds the control by it, so it must
// match the key used in the captions table. The icon comes from the application style, which means
// a QApplication must already exist.
TBitBtn* action(QWidget* parent, const char* name, const char* caption, QStyle::StandardPixmap glyph) {
    auto* b = new TBitBtn(parent, QString::fromUtf8(caption));
    b->setObjectName(name);
    b->setGlyph(QApplication::style()->standardIcon(glyph));
    b->setMinimumHeight(30);
    return b;
}

}  // namespace

TCF_FaturamentoEntradaAtalhos::TCF_FaturamentoEntradaAtalhos(QWidget* owner) : TF_Single_Form5(owner) {
    setObjectName("CF_FaturamentoEntradaAtalhos");
    setCaption("Atalhos para o Faturamento de Entrada");
    // Qt::Window keeps the panel a top-level window although it has an owner. Because the hints
    // are spelled out, the frame gets just a title, system menu and close button, with no minimise
    // or maximise.
    setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);

    auto* body = new QWidget(this);
    body->setObjectName("Panel_Atalhos");
    auto* col = new QVBoxLayout(body);
    col->setContentsMargins(12, 10, 12, 12);
    col->setSpacing(6);
    btnVisualizaTodos = action(body, "btnVisualizaTodos", "&Visualiza Todos os Registros",
                               QStyle::SP_FileDialogListView);
    btnInsereAcertoReal = action(body, "btnInsereAcertoReal", "&Insere Acerto Real", QStyle::SP_FileIcon);
    btnRecalcularAcerto = action(body, "btnRecalcularAcerto", "&Recalcular Acerto sobre a Pauta",
                                 QStyle::SP_BrowserReload);
    // The trailing space in this caption and in that of CheckBox1 is needed, as the rate's name is
    // appended to it.
    btnVisualizaAliquota = action(body, "btnVisualizaAliquota", "Visualiza &Alíquota ",
                                  QStyle::SP_MessageBoxInformation);
    CheckBox1 = new TCheckBox(body, QString::fromUtf8("&Utilizar 2.3 para a Alíquota "));
    CheckBox1->setObjectName("CheckBox1");
    // Starts disabled, so it can't be ticked until other code enables it explicitly.
    CheckBox1->setEnabled(false);
    for (QWidget* w : std::initializer_list<QWidget*>{btnVisualizaTodos, btnInsereAcertoReal, btnRecalcularAcerto,
                                                      btnVisualizaAliquota, CheckBox1})
        col->addWidget(w);
    // Takes up the spare height, so the controls stay together at the top when the window grows.
    col->addStretch(1);
    fw::layoutOf(this)->addWidget(body, 1);

    // The Ctrl letters don't follow the underlined letters of the captions: Ctrl+R inserts a real
    // settlement while Ctrl+F recalculates.
    VisualizaTodos1 = fw::menuItem(PopupMenu3, "VisualizaTodos1", "&Visualiza Todos os Registros", "Ctrl+T");
    InsereAcertoReal1 = fw::menuItem(PopupMenu3, "InsereAcertoReal1", "&Insere Acerto Real", "Ctrl+R");
    RecalcularAcerto1 = fw::menuItem(PopupMenu3, "RecalcularAcerto1", "&Recalcular Acerto Sobre a Pauta", "Ctrl+F");
    VisualizaAliquota1 = fw::menuItem(PopupMenu3, "VisualizaAliquota1",
                                      QString::fromUtf8("Visualiza Alíquota Funrural"), "Ctrl+A");

    Q_Parametros = new TQuery(this);
    Q_Parametros->setObjectName("Q_Parametros");
    Q_Parametros->setDatabaseName("Data_Base");
    // Left closed here: codigo_empresa has to be set before the query is opened.
    Q_Parametros->SQL().Add("SELECT /*3320*/ * FROM KARVO_PEC.PARAMETROS WHERE CODIGO_EMPRESA = :codigo_empresa");

    siLang_CF_FaturamentoEntradaAtalhos = fw::translator(this, "siLang_CF_FaturamentoEntradaAtalhos");
    // A button and its menu item share the caption.
    constexpr fw::Caption3 visualizaTodos{"&Visualiza Todos os Registros", "&Visualiza Todos los Registros",
                                          "&View All Records"};
    constexpr fw::Caption3 insereAcertoReal{"&Insere Acerto Real", "&Inserta Liquidación Real",
                                            "&Insert Real Settlement"};
    // Keys are object names, so renaming a control above without changing its key here loses the
    // translation. btnVisualizaAliquota and CheckBox1 have no entry, which leaves their captions
    // as built above.
    fw::captions(
        siLang_CF_FaturamentoEntradaAtalhos,
        {{"btnVisualizaTodos", visualizaTodos},
         {"VisualizaTodos1", visualizaTodos},
         {"btnInsereAcertoReal", insereAcertoReal},
         {"InsereAcertoReal1", insereAcertoReal},
         {"btnRecalcularAcerto",
          {"&Recalcular Acerto sobre a Pauta", "&Recalcular Liquidación sobre la Pauta",
           "&Recalculate Settlement on the Price List"}},
         {"RecalcularAcerto1",
          {"&Recalcular Acerto Sobre a Pauta", "&Recalcular Liquidación Sobre la Pauta",
           "&Recalculate Settlement on the Price List"}},
         {"VisualizaAliquota1", {"Visualiza Alíquota Funrural", "Visualiza Alícuota Funrural", "View Funrural Rate"}}});
    resize(340, 250);
}
