/*
 * Runs two small dialogs of the purchase order list: one closes or reopens the slaughter forecast
 * of a day and production line, the other moves an order to a new slaughter date. ligaEscalaLista
 * binds them to the list's buttons, passes in the values of the current order and reloads the list
 * when a dialog ends. Both dialogs check the input and the state in the database first, ask for
 * confirmation and leave the change itself to a package procedure. After a failure they show the
 * error and stay open.
 */
#include "purchase/orders/schedule/previsao_escala.h"

#include "purchase/orders/ordem_compra.h"

#include "framework/forms/control_switching.h"
#include "framework/forms/layout_helpers.h"

#include <data/data.h>
#include <hostdb/clock.h>
#include <hostdb/hostdb.h>
#include <ui/consts.h>
#include <ui/controls.h>
#include <ui/lang.h>
#include <ui/services.h>

#include <QGridLayout>

// Non-null while the forecast dialog runs; ligaEscalaLista sets it and the guard object there
// clears it.
TF_OrdemCompraFecharPrevisaoEscala* F_OrdemCompraFecharPrevisaoEscala = nullptr;

namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }
double num(const QVariant& v) { return v.isNull() ? 0.0 : v.toDouble(); }

TDateEdit* dataEdit(QWidget* parent, const char* nome) {
    auto* e = new TDateEdit(parent);
    e->setObjectName(nome);
    e->setFixedWidth(120);
    return e;
}

// Takes the exception text as UTF-8, so accented database messages stay readable.
QString textoErro(const std::exception& e) { return QString::fromUtf8(e.what()); }

}  // namespace

TF_OrdemCompraFecharPrevisaoEscala::TF_OrdemCompraFecharPrevisaoEscala(QWidget* owner) : TF_Single_Form5(owner) {
    setObjectName("F_OrdemCompraFecharPrevisaoEscala");
    setCaption(u8("Fechar Previsão de Abate"));
    // The text given here is replaced by ligaEscalaLista before the dialog is shown, and
    // btnFecharClick reads that text to choose its action.
    btnFechar = fw::speedButton(ToolBar1, "btnFechar", "&Fechar Escala", QStyle::SP_DialogApplyButton);
    btnFechar->OnClick = [this](QObject* s) { btnFecharClick(s); };
    auto* body = new QWidget(this);
    auto* g = new QGridLayout(body);
    g->setContentsMargins(12, 12, 12, 12);
    Label1 = fw::label(body, "Label1", "Data Abate");
    edtDataAbate = dataEdit(body, "edtDataAbate");
    Label1->setFocusControl(edtDataAbate);
    g->addWidget(Label1, 0, 0);
    g->addWidget(edtDataAbate, 0, 1);
    g->setColumnStretch(2, 1);
    g->setRowStretch(1, 1);
    fw::layoutOf(this)->addWidget(body, 1);
    // btnFechar is left out of the translations because its text carries the mode of the dialog.
    fw::captions(siLang_F_Single_Form5,
                 {{"F_OrdemCompraFecharPrevisaoEscala",
                   {"Fechar Previsão de Abate", "Cerrar Previsión de Faena", "Close Slaughter Forecast"}},
                  {"Label1", {"Data Abate", "Fecha Faena", "Slaughter Date"}}});
    resize(380, 130);
}

void TF_OrdemCompraFecharPrevisaoEscala::FormShow(QObject* Sender) {
    TF_Single_Form5::FormShow(Sender);
    // The action before the exit on the toolbar.
    btnFechar->Tag = 0;
    B_Sair->Tag = 1;
    OrdenaBotoesBarra(ToolBar1);
    // vDataAbate must be set between creation and ShowModal. An invalid value leaves the edit
    // empty and the user has to type a date.
    edtDataAbate->setDate(vDataAbate.isValid() ? vDataAbate.date() : QDate());
}

void TF_OrdemCompraFecharPrevisaoEscala::B_SairClick(QObject* Sender) {
    TF_Single_Form5::B_SairClick(Sender);
    Close();
}

// Closes or reopens the forecast, depending on the button's text. Both branches only ask, check
// and pick the routine; the call itself is shared below them.
void TF_OrdemCompraFecharPrevisaoEscala::btnFecharClick(QObject*) {
    // A speed button does not take the focus, so a date still being typed has not gone through the
    // edit's exit handling. This forces it before the date is read.
    edtDataAbate->DoExit();
    const QDate data = edtDataAbate->Date();
    if (!data.isValid()) {
        MessageDlg(u8("É Necessário informar a Data do Abate!"), mtWarning, mbOK);
        return;
    }
    hostdb::Session& s = *TDatabase::FindDatabase("Data_Base")->Handle();
    const hostdb::Params chave{{"L", vIdLinhaProducao}, {"D", QDateTime(data, QTime(0, 0))}};
    // Common tail of the counts, so that they look at the same orders: those of the line whose
    // slaughter date falls on the day, whatever the time. Conditions are appended to it with AND.
    const QString ordens = QStringLiteral(
        "FROM KARVO_PEC.ORDEM_COMPRA_GADO WHERE ID_LINHA_PRODUCAO = :L AND TRUNC(DATA_ABATE) = TRUNC(:D)");
    // The comparison is exact, including the ampersand: this text closes, any other one reopens.
    // Changing the caption of the list's button changes what happens here.
    const bool fechando = btnFechar->text() == u8("&Fechar Previsão Abate");
    const char* rotina = nullptr;
    if (fechando) {
        if (MessageDlg(u8("Deseja Fechar a Previsão da Escala de Abate?"), mtConfirmation, mbYesNo) != mrYes) return;
        if (s.scalar("SELECT COUNT(*) " + ordens, chave).toInt() == 0) {
            MessageDlg(u8("Não possui ordem de compra para esta data informada!"), mtWarning, mbOK);
            return;
        }
        // NVL is needed because NULL NOT IN (...) is not true in SQL, and an order without a
        // status would slip through. With the statuses AP, FE and null the count is 1 and closing
        // is refused.
        if (s.scalar("SELECT COUNT(*) " + ordens + " AND NVL(SITUACAO, ' ') NOT IN ('AP', 'FE', 'RE', 'CA')", chave)
                .toInt() > 0) {
            MessageDlg(u8("É Necessário que todas as Ordens de Compra estejam fechadas, aprovadas ou recebidas! "),
                       mtWarning, mbOK);
            return;
        }
        rotina = "fechar_previsao_escala";
    } else {
        if (MessageDlg(u8("Deseja Reabrir a Previsão da Escala de Abate?"), mtConfirmation, mbYesNo) != mrYes) return;
        // One lot with a closing date is enough to refuse. The day is compared with the order's
        // slaughter date, not with the date of the lot.
        if (s.scalar("SELECT COUNT(*) FROM KARVO_PEC.LOTE_ABATE L, KARVO_PEC.ORDEM_COMPRA_GADO C "
                     "WHERE C.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO AND C.ID_LINHA_PRODUCAO = :L "
                     "AND TRUNC(C.DATA_ABATE) = TRUNC(:D) AND L.DATA_FECHAMENTO IS NOT NULL",
                     chave)
                .toInt() > 0) {
            MessageDlg(u8("Não é permitido reabrir a previsão de abate, pois a escala já está fechada! "), mtWarning,
                       mbOK);
            return;
        }
        // A day without orders has no closed lots either, so it passes the check above and has to
        // be caught here.
        if (s.scalar("SELECT COUNT(*) " + ordens, chave).toInt() == 0) {
            MessageDlg(u8("Não possui ordem de compra para esta data informada!"), mtWarning, mbOK);
            return;
        }
        rotina = "reabrir_previsao_escala";
    }
    try {
        // The procedure name is one of the two literals chosen above, while line and day are
        // bound. The block commits itself, so a successful call needs nothing more from this side.
        s.execute(QStringLiteral("BEGIN karvo_pec.pkg_escala_ordem_compra.%1(:id_linha_producao, :data_abate); "
                                 "COMMIT; END;")
                      .arg(QString::fromLatin1(rotina)),
                  {{"id_linha_producao", vIdLinhaProducao}, {"data_abate", QDateTime(data, QTime(0, 0))}});
    } catch (const std::exception& e) {
        // An error before the block's COMMIT can leave a transaction open; it is undone before the
        // message box, which would otherwise keep its locks while waiting for the user.
        if (s.inTransaction()) s.rollback();
        MessageDlg(u8("Erro ao Fechar Escala: ") + textoErro(e), mtWarning, mbOK);
        return;
    }
    Close();
}

// The order's id is fixed at construction and feeds the two queries and the procedure call, so a
// dialog object serves a single order.
TF_OrdemCompraReprogramar::TF_OrdemCompraReprogramar(QWidget* owner, double idOrdemCompraGado)
    : TF_Single_Form5(owner), FIDOrdemCompraGado(idOrdemCompraGado) {
    setObjectName("F_OrdemCompraReprogramar");
    setCaption(u8("Reprogramar para Nova Data de Abate"));
    btnReprogramar = fw::speedButton(ToolBar1, "btnReprogramar", "&Reprogramar", QStyle::SP_BrowserReload);
    btnReprogramar->OnClick = [this](QObject* s) { btnReprogramarClick(s); };
    auto* body = new QWidget(this);
    auto* g = new QGridLayout(body);
    g->setContentsMargins(12, 12, 12, 12);
    Label1 = fw::label(body, "Label1", "Nova Data de Abate");
    edtDataAbate = dataEdit(body, "edtDataAbate");
    Label2 = fw::label(body, "Label2", "Data Embarque");
    edtDataEmbarque = dataEdit(body, "edtDataEmbarque");
    Label1->setFocusControl(edtDataAbate);
    Label2->setFocusControl(edtDataEmbarque);
    g->addWidget(Label1, 0, 0);
    g->addWidget(edtDataAbate, 1, 0);
    g->addWidget(Label2, 0, 1);
    g->addWidget(edtDataEmbarque, 1, 1);
    g->setColumnStretch(2, 1);
    g->setRowStretch(2, 1);
    fw::layoutOf(this)->addWidget(body, 1);
    // The queries belong to the form and are opened only when the button is clicked, so they read
    // the state of that moment.
    auto query = [this](const char* nome, const char* sql) {
        auto* q = new TQuery(this);
        q->setObjectName(nome);
        q->setDatabaseName("Data_Base");
        q->SQL().setText(u8(sql));
        return q;
    };
    // The LEFT JOIN keeps the order when its company has no parameter row; NVL then yields 0,
    // meaning no acceptance step. ABATE_INICIADO becomes 1 as soon as one slaughter record exists
    // for any lot of the order.
    Q_OrdemCompra = query("Q_OrdemCompra",
                          "SELECT /*PRG# 3356*/ C.CODIGO_EMPRESA, NVL(P.ACEITE_NEGOCIACAO_FUTURA, 0) ACEITE_NEGOCIACAO_FUTURA,\n"
                          "       NVL(C.NEGOCIACAO_MERCADO_FUTURO, 0) NEGOCIACAO_MERCADO_FUTURO,\n"
                          "       NVL(C.SITUACAO_NEGOCIACAO_M_FUTURO, 'P') SITUACAO_NEGOCIACAO_M_FUTURO,\n"
                          "       CASE WHEN EXISTS (SELECT 1 FROM KARVO_PEC.REGISTRO_ABATE R, KARVO_PEC.LOTE_ABATE L\n"
                          "                          WHERE R.ID_LOTE_ABATE = L.ID_LOTE_ABATE\n"
                          "                            AND L.ID_ORDEM_COMPRA_GADO = C.ID_ORDEM_COMPRA_GADO)\n"
                          "            THEN 1 ELSE 0 END ABATE_INICIADO\n"
                          "  FROM KARVO_PEC.ORDEM_COMPRA_GADO C\n"
                          "  LEFT JOIN KARVO_PEC.PARAMETRO_ORDEM_COMPRA_GADO P ON P.CODIGO_EMPRESA = C.CODIGO_EMPRESA\n"
                          " WHERE C.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO");
    Q_Parametro = query("Q_Parametro",
                        "SELECT /*PRG# 3356*/ C.CODIGO_EMPRESA, NVL(P.ATIVA_ALCADA_COMPRA, 0) ATIVA_ALCADA_COMPRA\n"
                        "  FROM KARVO_PEC.ORDEM_COMPRA_GADO C\n"
                        "  LEFT JOIN KARVO_PEC.PARAMETROS P ON P.CODIGO_EMPRESA = C.CODIGO_EMPRESA\n"
                        " WHERE C.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO");
    fw::captions(siLang_F_Single_Form5,
                 {{"F_OrdemCompraReprogramar",
                   {"Reprogramar para Nova Data de Abate", "Reprogramar para Nueva Fecha de Faena",
                    "Reschedule to a New Slaughter Date"}},
                  {"btnReprogramar", {"&Reprogramar", "&Reprogramar", "&Reschedule"}},
                  {"Label1", {"Nova Data de Abate", "Nueva Fecha de Faena", "New Slaughter Date"}},
                  {"Label2", {"Data Embarque", "Fecha Embarque", "Shipping Date"}}});
    resize(380, 150);
}

void TF_OrdemCompraReprogramar::FormShow(QObject* Sender) {
    TF_Single_Form5::FormShow(Sender);
    // The tags give the order on the toolbar: the action first, the exit after it.
    btnReprogramar->Tag = 0;
    B_Sair->Tag = 1;
    OrdenaBotoesBarra(ToolBar1);
}

// Checks the typed dates first and the database after, stopping at the first failure. It returns
// true only if the order may be moved, and it changes no data.
bool TF_OrdemCompraReprogramar::validaReprogramacao() {
    for (TDateEdit* e : {edtDataAbate, edtDataEmbarque}) e->DoExit();
    const QDate hoje = hostdb::clock::today();
    const QDate abate = edtDataAbate->Date();
    const QDate embarque = edtDataEmbarque->Date();
    // Shows the message and returns false, so a check can refuse in a single return statement.
    auto erro = [](const char* texto) {
        MessageDlg(u8(texto), mtError, mbOK);
        return false;
    };
    if (!abate.isValid()) return erro("É obrigatório informar a Nova Data de Abate!");
    // Today itself is accepted; yesterday is refused. The same limit holds for the shipping date
    // below.
    if (abate < hoje) return erro("A Nova Data de Abate não pode ser menor que HOJE!");
    if (!embarque.isValid()) return erro("É obrigatório informar a Data Embarque!");
    if (embarque < hoje) return erro("A Data Embarque não pode ser menor que HOJE!");
    Q_OrdemCompra->Close();
    Q_OrdemCompra->ParamByName("ID_ORDEM_COMPRA_GADO")->setValue(FIDOrdemCompraGado);
    Q_OrdemCompra->Open();
    // The order no longer exists, and the click ends without a message.
    if (Q_OrdemCompra->IsEmpty()) return false;
    if (num(Q_OrdemCompra->FieldByName("ABATE_INICIADO")->Value()) == 1)
        return erro("Operação não permitida! O Abate da Ordem de Compra já foi iniciado!");
    // Blocks only when the three conditions hold together: the company uses acceptance, the order
    // is a futures negotiation and its status is A. With 1, 1 and P the order can still be moved.
    if (num(Q_OrdemCompra->FieldByName("ACEITE_NEGOCIACAO_FUTURA")->Value()) == 1 &&
        num(Q_OrdemCompra->FieldByName("NEGOCIACAO_MERCADO_FUTURO")->Value()) == 1 &&
        Q_OrdemCompra->FieldByName("SITUACAO_NEGOCIACAO_M_FUTURO")->AsString() == QLatin1String("A"))
        return erro("Operação não permitida! A Negociação Mercado Futuro já foi aceita pelo produtor!");
    return true;
}

void TF_OrdemCompraReprogramar::btnReprogramarClick(QObject*) {
    // Validation comes before the question, so the user is not asked to confirm a move that would
    // be refused.
    if (!validaReprogramacao()) return;
    if (MessageDlg(u8("Deseja mover a ordem de compra para nova data informada?"), mtConfirmation, mbYesNo) != mrYes)
        return;
    // The procedure runs on the same session as the parameter query, and the rollback below acts
    // on that session too.
    hostdb::Session& s = Q_Parametro->session();
    try {
        // Inside the try block, so a failing parameter read is reported in the same way as a
        // failing procedure.
        Q_Parametro->Close();
        Q_Parametro->ParamByName("ID_ORDEM_COMPRA_GADO")->setValue(FIDOrdemCompraGado);
        Q_Parametro->Open();
        s.execute("BEGIN KARVO_PEC.PKG_ORDEM_COMPRA_GADO.ATUALIZA_ORDEM_COMPRA_REPROC(:ID_ORDEM_COMPRA_GADO, "
                  ":DATA_ABATE, :DATA_EMBARQUE, :ATIVA_ALCADA_COMPRA); END;",
                  {{"ID_ORDEM_COMPRA_GADO", FIDOrdemCompraGado},
                   {"DATA_ABATE", QDateTime(edtDataAbate->Date(), QTime(0, 0))},
                   {"DATA_EMBARQUE", QDateTime(edtDataEmbarque->Date(), QTime(0, 0))},
                   {"ATIVA_ALCADA_COMPRA", int(num(Q_Parametro->FieldByName("ATIVA_ALCADA_COMPRA")->Value()))}});
    } catch (const std::exception& e) {
        if (s.inTransaction()) s.rollback();
        MessageDlg(u8("Falha ao Reprogramar a Ordem de Compra!") + QChar(13) + u8("Erro: ") + textoErro(e), mtError,
                   mbOK);
        return;
    }
    // Setting a result ends ShowModal. The failure path returns before this, which keeps the
    // dialog and the typed dates for another attempt.
    ModalResult = mrOk;
}

namespace purchase {

namespace {

// Runs a dialog of the list, releases it and reloads the list, also on failure.
template <class Dialogo>
void rodaERecarrega(TF_OrdemCompra& lista, Dialogo* f) {
    // Takes over the dialog: both ways out free it before the list is searched again, so the
    // caller must not use the pointer's target afterwards.
    try {
        f->ShowModal();
    } catch (...) {
        f->Free();
        lista.B_Localiza->Click();
        throw;
    }
    f->Free();
    lista.B_Localiza->Click();
}

// Guards the field reads in the handlers below, which need an open list with a current row.
bool temOrdem(TF_OrdemCompra& lista) { return lista.MainTable->Active() && !lista.MainTable->IsEmpty(); }

}  // namespace

void ligaEscalaLista(TF_OrdemCompra& lista, TSpeedButton* reprogramar, TSpeedButton* fecharPrevisao) {
    reprogramar->OnClick = [&lista](QObject*) {
        if (!temOrdem(lista)) return;
        // Read before the dialog opens and handed over by value, so the reload that follows cannot
        // change which order is moved.
        const double id = num(lista.MainTable->FieldByName("ID_ORDEM_COMPRA_GADO")->Value());
        auto* f = TForm::Create<TF_OrdemCompraReprogramar>(&lista, id);
        rodaERecarrega(lista, f);
    };
    fecharPrevisao->OnClick = [&lista, fecharPrevisao](QObject*) {
        if (!temOrdem(lista)) return;
        auto* f = TForm::Create<TF_OrdemCompraFecharPrevisaoEscala>(&lista);
        F_OrdemCompraFecharPrevisaoEscala = f;
        // These fields go in before ShowModal, because FormShow copies the date into the edit and
        // the click handler uses the line.
        f->vDataAbate = lista.MainTable->FieldByName("Data Abate")->Value().toDateTime();
        f->vIdLinhaProducao = num(lista.MainTable->FieldByName("ID_LINHA_PRODUCAO")->Value());
        // The caption is read at the time of the click, so the dialog takes the mode the list's
        // button shows right then.
        f->btnFechar->setText(fecharPrevisao->text());
        f->btnFechar->setToolTip(fecharPrevisao->toolTip());
        // Clears the global on the normal way out and also when the dialog throws. By then the
        // form has been freed, so the destructor compares the pointer and does not follow it; a
        // global that already points to another dialog is left alone.
        struct Limpa {
            TF_OrdemCompraFecharPrevisaoEscala* f;
            ~Limpa() {
                if (F_OrdemCompraFecharPrevisaoEscala == f) F_OrdemCompraFecharPrevisaoEscala = nullptr;
            }
        } limpa{f};
        rodaERecarrega(lista, f);
    };
    // Enabled last, once both handlers are in place.
    reprogramar->setEnabled(true);
    fecharPrevisao->setEnabled(true);
}

}  // namespace purchase
