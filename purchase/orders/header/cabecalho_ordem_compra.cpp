/*
 * Runs the header of the purchase order detail form: it adds look-up buttons and extra panels to
 * the form's edits and applies the rules that run when an edit is entered or left. A look-up
 * writes the chosen code into the main dataset and then calls the same leave rule that typing
 * would trigger, so both ways of filling a key end in the same checks. The leave rules turn codes
 * into entity ids and names, and some pass the change on to the items, the negotiation or the
 * signature card panel. State is shared through the form's main dataset, reached by field name,
 * and through a few members of the form. The leave rules expect the record to be editable and
 * mostly switch it to edit mode themselves, while the display refresh at the end sets up
 * visibility for the current record.
 */
#include "purchase/orders/header/cabecalho_ordem_compra.h"

#include "purchase/orders/header/cartao_assinatura.h"
#include "purchase/orders/items/itens_ordem_compra.h"
#include "purchase/orders/items/negociacao_ordem_compra.h"
#include "purchase/orders/ordem_compra.h"
#include "purchase/orders/ordem_compra_detalhe.h"

#include "framework/forms/layout_helpers.h"
#include "framework/routines/files.h"
#include "framework/routines/u_karvo_lookups.h"
#include "framework/search/pesquisa_global.h"
#include "framework/search/pesquisa_global5.h"

#include <data/data.h>
#include <hostdb/hostdb.h>
#include <ui/controls.h>
#include <ui/dbcontrols.h>
#include <ui/guard.h>
#include <ui/services.h>

#include <QBoxLayout>
#include <QEvent>
#include <QGridLayout>

#include <stdexcept>
#include <utility>
#include <vector>

namespace purchase {

namespace {

double num(const QVariant& v) { return v.isNull() || v.toString().trimmed().isEmpty() ? 0.0 : v.toDouble(); }
bool vazio(const QVariant& v) { return v.isNull() || v.toString().trimmed().isEmpty(); }

// 47360 is 185 * 256, the same green as a single number with the green part in the second byte.
const QColor kVerde(0, 185, 0);  // 47360

}  // namespace

// The form is the QObject parent, so it owns this object and destroys it; the reference d_
// therefore stays valid for this object's life.
CabecalhoOrdemCompra::CabecalhoOrdemCompra(TF_OrdemCompraDetalhe& detalhe) : QObject(&detalhe), d_(detalhe) {
    // de() finds the object by this name, so the two strings must stay equal.
    setObjectName("CabecalhoOrdemCompra");
    SpeedButton12 = busca(d_.DBEditAssessor, "SpeedButton12", &CabecalhoOrdemCompra::SpeedButton12Click);
    SpeedButton9 = busca(d_.DBEditPecuarista, "SpeedButton9", &CabecalhoOrdemCompra::SpeedButton9Click);
    SpeedButton10 = busca(d_.DBEditPropriedade, "SpeedButton10", &CabecalhoOrdemCompra::SpeedButton10Click);
    SpeedButton14 = busca(d_.DBEditComprador, "SpeedButton14", &CabecalhoOrdemCompra::SpeedButton14Click);
    b_moeda = busca(d_.DBEditMoeda, "b_moeda", &CabecalhoOrdemCompra::b_moedaClick);
    // The destination is typed by its abbreviation.
    d_.DBEditDestino->setDataField("SIGLA");
    b_destino_abate = busca(d_.DBEditDestino, "b_destino_abate", &CabecalhoOrdemCompra::b_destino_abateClick);
    // The last argument keeps this button out of the enabled tracking, since the freight type
    // decides its state in AdrockDBRadioGroup1Click.
    b_transportadora =
        busca(d_.DBEditTransportadora, "b_transportadora", &CabecalhoOrdemCompra::b_transportadoraClick, false);

    // The responsible is typed by its entity code, on a panel shown for a
    // third-party slaughter: the label, the code, its look-up and the name.
    TDBEdit* resp = d_.DBEditResponsavel;
    resp->setObjectName("DBEDT_ResponsavelAbate");
    resp->setDataField("CODIGO_RESPONSAVEL_ABATE");
    PNL_ResponsavelAbate = new TPanel(d_.Panel25);
    PNL_ResponsavelAbate->setObjectName("PNL_ResponsavelAbate");
    PNL_ResponsavelAbate->setFrameShape(QFrame::NoFrame);
    auto* pr = new QHBoxLayout(PNL_ResponsavelAbate);
    pr->setContentsMargins(0, 0, 0, 0);
    pr->setSpacing(4);
    // Moves the label and the edit out of the grid into the new panel, which takes over their row
    // from column 0 across three columns, so that one setVisible hides them together. The position
    // has to be read before the edit is removed, as its index is gone afterwards.
    if (auto* grade = qobject_cast<QGridLayout*>(d_.Panel25->layout()); grade && grade->indexOf(resp) >= 0) {
        int r = 0, c = 0, rs = 1, cs = 1;
        grade->getItemPosition(grade->indexOf(resp), &r, &c, &rs, &cs);
        auto* rotulo = d_.Panel25->findChild<QWidget*>("Label6");
        if (rotulo) {
            grade->removeWidget(rotulo);
            rotulo->setParent(PNL_ResponsavelAbate);
            pr->addWidget(rotulo);
        }
        grade->removeWidget(resp);
        grade->addWidget(PNL_ResponsavelAbate, r, 0, 1, 3);
    }
    resp->setParent(PNL_ResponsavelAbate);
    resp->setFixedWidth(90);
    pr->addWidget(resp);
    DBEditNomeResponsavel = new TDBEdit(PNL_ResponsavelAbate);
    DBEditNomeResponsavel->setObjectName("DBEditNomeResponsavel");
    DBEditNomeResponsavel->setDataSource(d_.DS_MainTable);
    DBEditNomeResponsavel->setDataField("RESPONSAVEL_ABATE");
    DBEditNomeResponsavel->setReadOnly(true);
    DBEditNomeResponsavel->setTabStop(false);
    pr->addWidget(DBEditNomeResponsavel, 1);
    // Needs the edit to be in the panel's row already: busca looks for the layout that holds it
    // and puts the button right after it, which here is between the code and the name.
    BTN_ResponsavelAbate = busca(resp, "BTN_ResponsavelAbate", &CabecalhoOrdemCompra::BTN_ResponsavelAbateClick);
    PNL_ResponsavelAbate->setVisible(false);
    resp->OnExit = [this](QObject* s) { DBEDT_ResponsavelAbateExit(s); };

    // Keeps the advisor's code as it was before typing; an empty code is kept as 0.
    d_.DBEditAssessor->OnEnter = [this](QObject*) {
        d_.vAssessorAnterior = int(num(campo("Código Assessor")));
    };
    d_.DBEditAssessor->OnExit = [this](QObject* s) { DBEdit1Exit(s); };
    d_.DBEditPecuarista->OnExit = [this](QObject* s) { DBEdit2Exit(s); };
    d_.DBEditPropriedade->OnEnter = [this](QObject* s) { DBEdit3Enter(s); };
    d_.DBEditPropriedade->OnExit = [this](QObject* s) { DBEdit3Exit(s); };
    // This edit is found by name because the form may not have it. It shares the property's enter
    // and leave rules, which read the property edit and the record whatever the sender is.
    if (auto* integra = d_.findChild<TDBEdit*>("DBEditOrdemIntegracao")) {
        integra->OnEnter = [this](QObject* s) { DBEdit3Enter(s); };
        integra->OnExit = [this](QObject* s) { DBEdit3Exit(s); };
    }
    d_.DBEditComprador->OnExit = [this](QObject* s) { DBEdit7Exit(s); };
    d_.DBEditMoeda->OnExit = [this](QObject* s) { DBEdit4Exit(s); };
    d_.DBEditDestino->OnExit = [this](QObject* s) { DBEdt_ProcedenciaExit(s); };
    d_.DBEditTransportadora->OnExit = [this](QObject* s) { DBEdit6Exit(s); };
    d_.RadioGroupFrete->OnClick = [this](QObject* s) { AdrockDBRadioGroup1Click(s); };

    // The signature card's panel under the toolbar, its button on the toolbar.
    pnlCartaoAssinatura = new TPanel(d_.Panel25->parentWidget());
    pnlCartaoAssinatura->setObjectName("pnlCartaoAssinatura");
    pnlCartaoAssinatura->setAutoFillBackground(true);
    auto* pc = new QHBoxLayout(pnlCartaoAssinatura);
    pc->setContentsMargins(8, 2, 8, 2);
    lblCartaoAssinatura = fw::label(pnlCartaoAssinatura, "lblCartaoAssinatura", "");
    lblCartaoAssinatura->setStyleSheet("color: white; font-weight: bold;");
    pc->addWidget(lblCartaoAssinatura, 1);
    pnlCartaoAssinatura->setVisible(false);
    // Inserting at the index of Panel25 puts the card panel just above it.
    if (auto* box = qobject_cast<QBoxLayout*>(d_.Panel25->parentWidget()->layout()))
        box->insertWidget(box->indexOf(d_.Panel25), pnlCartaoAssinatura);
    bVisualizarCartaoAssinatura =
        fw::speedButton(d_.ToolBar1, "bVisualizarCartaoAssinatura", QString::fromUtf8("Cartão Assinatura"),
                        QStyle::SP_FileDialogContentsView);
    bVisualizarCartaoAssinatura->setVisible(false);
    bVisualizarCartaoAssinatura->OnClick = [this](QObject*) { ExibeCartaoAssinatura(); };

    // The negotiated payment term on the negotiated prices.
    auto* pp = new QHBoxLayout(d_.pnlPrecoNegociadoDiasPrazo);
    pp->setContentsMargins(4, 2, 4, 2);
    pp->addWidget(fw::label(d_.pnlPrecoNegociadoDiasPrazo, "Label_Prazo", "Prazo Pagamento"));
    DBEdit5 = new TDBEdit(d_.pnlPrecoNegociadoDiasPrazo);
    DBEdit5->setObjectName("DBEdit5");
    DBEdit5->setDataSource(d_.DS_MainTable);
    DBEdit5->setDataField("DIAS_PRAZO_NEGOCIADO");
    DBEdit5->setFixedWidth(60);
    pp->addWidget(DBEdit5);
    pp->addWidget(fw::label(d_.pnlPrecoNegociadoDiasPrazo, "Label_Dias", "dias"));
    pp->addStretch(1);
    // Both handlers save the order, so entering or leaving this edit with the record in edit mode
    // can write to the database.
    DBEdit5->OnEnter = [this](QObject* s) { DBEdit5Enter(s); };
    DBEdit5->OnExit = [this](QObject* s) { DBEdit5Exit(s); };
}

// Looks among the form's direct children and returns null when the form has no header object yet,
// so callers have to test the result.
CabecalhoOrdemCompra* CabecalhoOrdemCompra::de(TF_OrdemCompraDetalhe& detalhe) {
    return detalhe.findChild<CabecalhoOrdemCompra*>("CabecalhoOrdemCompra", Qt::FindDirectChildrenOnly);
}

// A look-up button beside the edit; F3 in the edit clicks it while enabled.
TSpeedButton* CabecalhoOrdemCompra::busca(QWidget* edit, const char* nome,
                                          void (CabecalhoOrdemCompra::*clique)(QObject*), bool segue) {
    QWidget* pai = edit->parentWidget();
    auto* b = new TSpeedButton(pai, QStringLiteral("..."));
    b->setObjectName(nome);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setFocusPolicy(Qt::NoFocus);
    // Beside the edit in the row that holds it, or in its cell of the grid.
    QBoxLayout* linha = nullptr;
    // The edit may sit in a nested row, so all box layouts below the parent are searched. The
    // parent's own layout is checked last and wins if it holds the edit.
    for (auto* box : pai->findChildren<QBoxLayout*>())
        if (box->indexOf(edit) >= 0) linha = box;
    if (auto* box = qobject_cast<QBoxLayout*>(pai->layout()); box && box->indexOf(edit) >= 0) linha = box;
    if (linha) {
        linha->insertWidget(linha->indexOf(edit) + 1, b);
    } else if (auto* grade = qobject_cast<QGridLayout*>(pai->layout()); grade && grade->indexOf(edit) >= 0) {
        // A grid cell holds the edit alone, so the edit is taken out and put back with the button
        // in a small row that keeps the same cell and spans. Other cells do not move.
        int r = 0, c = 0, rs = 1, cs = 1;
        grade->getItemPosition(grade->indexOf(edit), &r, &c, &rs, &cs);
        grade->removeWidget(edit);
        auto* par = new QHBoxLayout;
        par->setSpacing(2);
        par->addWidget(edit, 1);
        par->addWidget(b);
        grade->addLayout(par, r, c, rs, cs);
    }
    b->OnClick = [this, clique](QObject* s) { (this->*clique)(s); };
    // Links the button to the edit's enabled state: the filter follows later changes, and the
    // direct call sets the state the edit has now, for which no event will come.
    if (segue) {
        botoes_.insert(edit, b);
        edit->installEventFilter(this);
        b->setEnabled(edit->isEnabled());
    }
    // The enabled test is needed because the key arrives at the edit, not at the button; it stops
    // F3 from opening a search whose button is switched off.
    if (auto* e = qobject_cast<TDBEdit*>(edit))
        e->OnKeyDown = [b](QObject*, int& Key, Qt::KeyboardModifiers) {
            if (Key == Qt::Key_F3 && b->isEnabled()) b->Click();
        };
    return b;
}

// An edit switched on or off takes its look-up with it.
bool CabecalhoOrdemCompra::eventFilter(QObject* o, QEvent* e) {
    // Qt also sends this event when a parent is enabled or disabled, so the button follows the
    // edit's effective state. The event is passed on, not consumed.
    if (e->type() == QEvent::EnabledChange)
        if (QWidget* b = botoes_.value(o)) b->setEnabled(static_cast<QWidget*>(o)->isEnabled());
    return QObject::eventFilter(o, e);
}

// A field that the dataset does not have reads as null, the same as an empty one. A misspelled
// name therefore raises no error here.
QVariant CabecalhoOrdemCompra::campo(const char* nome) const {
    TField* f = d_.MainTable->FindField(QString::fromUtf8(nome));
    return f ? f->Value() : QVariant();
}

// Writing to a field that the dataset does not have does nothing. The dataset must already be in
// edit or insert mode, which is why the leave rules call edita() first or check the state.
void CabecalhoOrdemCompra::poe(const char* nome, const QVariant& valor) {
    if (TField* f = d_.MainTable->FindField(QString::fromUtf8(nome))) f->setValue(valor);
}

// Leaves a record being inserted or edited as it is, so calling it repeatedly is harmless to the
// current state.
void CabecalhoOrdemCompra::edita() {
    if (d_.MainTable->State() != dsEdit && d_.MainTable->State() != dsInsert) d_.MainTable->Edit();
}

// Positions Q_Entidade on the code through AtivaEntidade and reads the id from it. An unknown code
// gives 0 rather than null, so callers compare with num(...) == 0.
QVariant CabecalhoOrdemCompra::idEntidade(const QVariant& codigo) {
    d_.AtivaEntidade(num(codigo));
    return d_.Q_Entidade->IsEmpty() ? QVariant(0) : d_.Q_Entidade->FieldByName("ID_ENTIDADE")->Value();
}

namespace {

// Tells whether the entity is registered under the given type; one entity may have several types,
// so its existence alone proves nothing about its role.
bool relacionado(hostdb::Session& s, const QVariant& entidade, const QVariant& tipo) {
    return s.scalar("SELECT COUNT(*) FROM KARVO_VEN.RELACIONAMENTO_ENTIDADE WHERE ID_ENTIDADE = :E AND ID_TIPO_ENTIDADE = :T",
                    {{"E", entidade}, {"T", tipo}})
               .toInt() > 0;
}

// Checks visibility and enabled state before moving the focus, since the edit may be in a hidden
// panel or locked for this order.
void foco(QWidget* w) {
    if (w->isVisible() && w->isEnabled()) w->setFocus();
}

}  // namespace

// Resolves the advisor's code into id and name, then refreshes what depends on the advisor's
// commission. The manual commission flag starts as false so that the early return for an empty
// code leaves it off.
void CabecalhoOrdemCompra::DBEdit1Exit(QObject*) {
    edita();
    d_.digita_comissao = false;
    const QVariant codigo = campo("Código Assessor");
    // An empty code gives a null id without a query, which also clears the id of the advisor
    // chosen before.
    const QVariant id = vazio(codigo) ? QVariant() : idEntidade(codigo);
    poe("ID_ENTIDADE_ACESSOR", id);
    if (num(codigo) == 0) {
        poe("Assessor Pecuário", QVariant());
        return;
    }
    // An inactive entity stops the rule before the name is filled or the commission is
    // recalculated.
    if (EntidadeAtiva(num(id)) == 0) {
        MessageDlg(QString::fromUtf8("Atenção! Esse Assessor Pecuário encontra-se inativado no Sistema. Verificar o "
                                     "Cadastro de Entidades! "),
                   mtError, mbOK);
        Abort();
    }
    hostdb::Session& s = d_.MainTable->session();
    if (relacionado(s, id, d_.Q_Tipo_Entidade->FieldByName("Assessor")->Value())) {
        poe("Assessor Pecuário", BuscaCampo("KARVO_VEN.ENTIDADE", "NOME", "CODIGO_ENTIDADE", {}, codigo));
    } else {
        MessageDlg(QString::fromUtf8("O Código selecionado não é um assessor valido! "), mtInformation, mbOK);
        poe("Código Assessor", QVariant());
        foco(d_.DBEditAssessor);
        poe("Assessor Pecuário", QVariant());
    }
    // The commission is typed by hand when the advisor's commission type has method F. For another
    // method, or with no commission type found, the comparison gives false.
    d_.digita_comissao =
        s.scalar("SELECT T.METODO_CALCULO FROM KARVO_PEC.TIPO_COMISSAO T, KARVO_PEC.ASSESSOR_PECUARIO A "
                 "WHERE A.ID_ENTIDADE = :E AND A.ID_TIPO_COMISSAO = T.ID_TIPO_COMISSAO",
                 {{"E", campo("ID_ENTIDADE_ACESSOR")}})
            .toString() == QLatin1String("F");
    // These run after the flag is set, since the commission depends on the new advisor. Either
    // object may be absent, in which case its part is skipped.
    if (auto* n = NegociacaoOrdemCompra::de(d_)) n->DigitaValorComissao();
    if (auto* itens = ItensOrdemCompra::de(d_)) itens->AtualizaComissaoItens();
}

// Resolves the rancher's code and then brings everything that follows from the rancher up to date:
// signature card, social security class, Funrural flag, third-party stock check and responsible
// for the slaughter.
void CabecalhoOrdemCompra::DBEdit2Exit(QObject*) {
    edita();
    const QVariant codigo = campo("Código Pecuarista");
    QVariant id;
    if (!vazio(codigo)) {
        id = idEntidade(codigo);
        // Both ids receive the same entity. They must be written before VerificaCartaoAssinatura,
        // which searches for the card by ID_PECUARISTA.
        poe("ID_ENTIDADE_PROPRIETARIO", id);
        poe("ID_PECUARISTA", id);
        VerificaCartaoAssinatura();
    }
    if (num(codigo) == 0) {
        poe("Pecuarista", QVariant());
        AjustaResponsavelAbate(campo("TIPO_ABATE").toString());
        return;
    }
    if (EntidadeAtiva(num(id)) == 0) {
        MessageDlg(QString::fromUtf8("Atenção! Esse Pecuarista encontra-se inativado no Sistema. Verificar o Cadastro "
                                     "de Entidades! "),
                   mtError, mbOK);
        Abort();
    }
    hostdb::Session& s = d_.MainTable->session();
    if (relacionado(s, id, d_.Q_Tipo_Entidade->FieldByName("Proprietario")->Value())) {
        poe("Pecuarista", BuscaCampo("KARVO_VEN.ENTIDADE", "NOME", "CODIGO_ENTIDADE", {}, codigo));
    } else {
        MessageDlg(QString::fromUtf8("O Código selecionado não é um pecuarista válido! "), mtInformation, mbOK);
        foco(d_.DBEditPecuarista);
        poe("Pecuarista", QVariant());
    }
    auto st = s.prepare(
        "SELECT PREVIDENCIA_CONTRIBUICAO, NVL(DESTACA_FUNRURAL, 0), TIPO_PESSOA FROM KARVO_PEC.PECUARISTA "
        "WHERE ID_ENTIDADE = :E");
    st->bind("E", id);
    st->execute();
    if (st->next()) {
        const QString p = st->value(0).toString();
        poe("PREVIDENCIA", p == QLatin1String("I")   ? QStringLiteral("Contribuinte Individual")
                           : p == QLatin1String("S") ? QStringLiteral("Segurado Especial")
                                                     : QString::fromUtf8("Não Informado"));
        // A rancher without separate Funrural has the option hidden and its value forced to 0, so
        // that a value left from the previous rancher cannot remain behind a hidden box.
        if (st->value(1).toInt() != 1) {
            d_.DBCheckBox4->setVisible(false);
            poe("Funrural", 0);
        } else {
            d_.DBCheckBox4->setVisible(true);
            TField* f = d_.MainTable->FieldByName(QString::fromUtf8("Código Pecuarista"));
            // The default is set on a new order or when the code differs from the stored one, so
            // leaving the edit unchanged keeps the user's choice. Person type F gives 0 and
            // another type gives 1: changing from rancher 10 to 25 resets the flag, while leaving
            // 10 as 10 does not.
            if (d_.MainTable->State() == dsInsert || num(f->OldValue()) != num(f->Value()))
                poe("Funrural", st->value(2).toString() != QLatin1String("F") ? 1 : 0);
        }
    }
    // The check belongs to the order list form, so it is skipped when that form does not exist.
    if (F_OrdemCompra && !F_OrdemCompra->validarOCTerceiro()) {
        MessageDlg(QString::fromUtf8("É Necessário Cadastrar um Almoxarifado do tipo \"Estoque de Terceiro\" para o "
                                     "Pecuarista ") +
                       codigo.toString() + " - " + campo("Pecuarista").toString(),
                   mtWarning, mbOK);
        foco(d_.DBEditPecuarista);
        Abort();
    }
    AjustaResponsavelAbate(campo("TIPO_ABATE").toString());
}

// A third-party slaughter shows its responsible, by default the rancher;
// any other slaughter has none.
void CabecalhoOrdemCompra::AjustaResponsavelAbate(const QString& tipoAbate) {
    // The type is trimmed before the comparison, so padding spaces around T do not hide the panel.
    if (tipoAbate.trimmed() != QLatin1String("T")) {
        PNL_ResponsavelAbate->setVisible(false);
        // Writes to the fields that hold something and leaves empty ones alone, which avoids
        // touching a record that has nothing to clear.
        for (const char* f : {"ID_ENTIDADE_RESPONSAVEL_ABATE", "CODIGO_RESPONSAVEL_ABATE", "RESPONSAVEL_ABATE"})
            if (!vazio(campo(f))) poe(f, QVariant());
        return;
    }
    PNL_ResponsavelAbate->setVisible(true);
    const QVariant pecuarista = campo("Código Pecuarista");
    // The rancher is a default and not a rule: a responsible already filled in is kept, and a
    // locked edit is not filled. ID_PECUARISTA is copied as it stands, so the caller must have
    // updated it first, as DBEdit2Exit does.
    if (d_.DBEditResponsavel->isEnabled() && vazio(campo("CODIGO_RESPONSAVEL_ABATE")) && !vazio(pecuarista)) {
        poe("ID_ENTIDADE_RESPONSAVEL_ABATE", campo("ID_PECUARISTA"));
        poe("CODIGO_RESPONSAVEL_ABATE", pecuarista);
        poe("RESPONSAVEL_ABATE", BuscaCampo("KARVO_VEN.ENTIDADE", "NOME", "CODIGO_ENTIDADE", {}, pecuarista));
    }
}

// Turns the responsible's code into id and name. Leaving the edit empty is allowed and clears the
// other two fields.
void CabecalhoOrdemCompra::DBEDT_ResponsavelAbateExit(QObject*) {
    edita();
    if (d_.DBEditResponsavel->Text().trimmed().isEmpty()) {
        poe("ID_ENTIDADE_RESPONSAVEL_ABATE", QVariant());
        poe("RESPONSAVEL_ABATE", QVariant());
        return;
    }
    const QVariant codigo = campo("CODIGO_RESPONSAVEL_ABATE");
    if (!vazio(codigo)) poe("ID_ENTIDADE_RESPONSAVEL_ABATE", idEntidade(codigo));
    // An unknown code arrives here as id 0 from idEntidade. Name and code are cleared before the
    // message, so no half-filled responsible stays in the record.
    if (num(campo("ID_ENTIDADE_RESPONSAVEL_ABATE")) == 0) {
        poe("RESPONSAVEL_ABATE", QVariant());
        poe("CODIGO_RESPONSAVEL_ABATE", QVariant());
        MessageDlg(QString::fromUtf8("Responsável não encontrado, ou não cadastrado"), mtWarning, mbOK);
        foco(d_.DBEditResponsavel);
        Abort();
    }
    if (EntidadeAtiva(num(campo("ID_ENTIDADE_PROPRIETARIO"))) == 0) {
        MessageDlg(QString::fromUtf8("Atenção! Esse Pecuarista encontra-se inativado no Sistema. Verificar o Cadastro "
                                     "de Entidades! "),
                   mtError, mbOK);
        Abort();
    }
    poe("RESPONSAVEL_ABATE", BuscaCampo("KARVO_VEN.ENTIDADE", "NOME", "CODIGO_ENTIDADE", {}, codigo));
}

void CabecalhoOrdemCompra::BTN_ResponsavelAbateClick(QObject*) {
    d_.DBEditResponsavel->setFocus();
    // Null means that nothing was chosen, and the record is then left untouched, not even put into
    // edit mode.
    const QVariant v = fw::pesquisaGlobal5(
        &d_,
        QString::fromUtf8("SELECT DISTINCT /*PRG# 3362*/ E.CODIGO_ENTIDADE \"Entidade\", E.NOME \"Nome\", E.CPF_CNPJ "
                          "FROM KARVO_VEN.ENTIDADE E WHERE E.ATIVA = 1"),
        1, 2, 3);
    if (v.isNull()) return;
    edita();
    poe("CODIGO_RESPONSAVEL_ABATE", v);
    // Setting the field from code is not the same as leaving the edit, so the rule is called
    // directly to fill id and name.
    DBEDT_ResponsavelAbateExit(d_.DBEditResponsavel);
}

// Despite its name, the member keeps the property edit's text on entry and not a state.
// DBEdit3Exit compares it with the text on leaving to see whether the property changed.
void CabecalhoOrdemCompra::DBEdit3Enter(QObject*) { GuardaEntradaUF = d_.DBEditPropriedade->Text(); }

// Validates the property, fills its address and distances, reprices the items if it changed and
// finally replaces the distances by those for the order's company. A property that fails
// validation or is blocked returns early, before any item is repriced.
void CabecalhoOrdemCompra::DBEdit3Exit(QObject*) {
    edita();
    hostdb::Session& s = d_.MainTable->session();
    const QVariant id = campo("ID_PROPRIEDADE_RURAL");
    if (num(id) == 0) {
        for (const char* f : {"Propriedade Rural", "Cidade", "UF", "Distância Asfalto", "Distância Terra", "Distância Total"})
            poe(f, QVariant());
    } else {
        if (F_OrdemCompra && !F_OrdemCompra->ValidaPropriedade(num(id), num(campo("ID_ENTIDADE_PROPRIETARIO")))) {
            foco(d_.DBEditPropriedade);
            return;
        }
        // Newest history first, and the first row alone decides. A latest row of type B blocks the
        // property unless its status is A; a null status also blocks. An older B below a newer row
        // of another type has no effect.
        auto st = s.prepare(
            "SELECT TIPO, SITUACAO_APROVACAO, MOTIVO FROM KARVO_PEC.HISTORICO_BLOQUEIO_PROPRIEDADE "
            "WHERE ID_PROPRIEDADE_RURAL = :P ORDER BY DATA DESC, ID_HISTORICO_BLOQUEIO DESC");
        st->bind("P", id);
        st->execute();
        if (st->next() && st->value(0).toString() == QLatin1String("B") && st->value(1).toString() != QLatin1String("A")) {
            MessageDlg(QString::fromUtf8("Atenção! Propriedade Rural Bloqueada!") + QChar(13) + "Motivo: " +
                           st->value(2).toString(),
                       mtWarning, mbOK);
            foco(d_.DBEditPropriedade);
            return;
        }
        poe("Propriedade Rural", BuscaCampo("KARVO_PEC.PROPRIEDADE_RURAL", "DESCRICAO", "ID_PROPRIEDADE_RURAL", {}, id));
        GuardaSaidaUF = d_.DBEditPropriedade->Text();
        // The outer joins keep the property's row when its postal code or city is not registered,
        // so its distances are still filled and the city and state come out null.
        auto p = s.prepare(
            "SELECT CI.NOME, NVL(P.DISTANCIA_ASFALTO, 0), NVL(P.DISTANCIA_TERRA, 0), P.NUMERO_CAR, CI.UF "
            "FROM KARVO_PEC.PROPRIEDADE_RURAL P LEFT JOIN KARVO_FIN.CEP C ON C.CEP = P.CEP "
            "LEFT JOIN KARVO_FIN.CIDADE CI ON CI.CODIGO_CIDADE = C.CODIGO_CIDADE WHERE P.ID_PROPRIEDADE_RURAL = :P");
        p->bind("P", id);
        p->execute();
        if (p->next()) {
            poe("Cidade", p->value(0));
            poe("Distância Asfalto", p->value(1));
            poe("Distância Terra", p->value(2));
            poe("Distância Total", p->value(1).toDouble() + p->value(2).toDouble());
            poe("NUMERO_CAR", p->value(3));
            poe("UF", p->value(4));
        }
        // The property dataset is a parameter query and does not follow the field, so it is
        // closed, given the new id and opened again.
        d_.Q_PropriedadeRural->Close();
        d_.Q_PropriedadeRural->ParamByName("ID_PROPRIEDADE_RURAL")->setValue(id);
        d_.Q_PropriedadeRural->Open();
    }
    // 5. Another property: the items take the list price of its state (0 without one), in one change.
    if (GuardaEntradaUF != GuardaSaidaUF) {
        TQuery* itens = d_.Q_Item_Ordem_Compra_Gado;
        TDatabase* db = itens->Database();
        // Joins a transaction that is already open and leaves its end to whoever opened it. The
        // commit and the rollback below apply when this method started the transaction.
        const bool propria = !db->InTransaction();
        if (propria) db->StartTransaction();
        try {
            // The items are collected first and the statement is released at the end of the block,
            // before the updates change the table it reads.
            std::vector<std::pair<QVariant, QVariant>> linhas;
            {
                auto q = s.prepare("SELECT ID_ITEM_ORDEM_COMPRA_GADO, ID_ESPECIE_GADO FROM KARVO_PEC.ITEM_ORDEM_COMPRA_GADO "
                                   "WHERE ID_ORDEM_COMPRA_GADO = :O ORDER BY ID_ITEM_ORDEM_COMPRA_GADO");
                q->bind("O", campo("ID_ORDEM_COMPRA_GADO"));
                q->execute();
                while (q->next()) linhas.emplace_back(q->value(0), q->value(1));
            }
            for (const auto& [item, especie] : linhas) {
                // Takes the price with the lowest id for the state and the item's species. A state
                // or species without a price gives null, which is stored as 0.
                const QVariant pauta =
                    s.scalar("SELECT P.VALOR FROM KARVO_PEC.PAUTA_COMPRA_GADO P, KARVO_MAT.ESTADO E WHERE E.UF = P.UF "
                             "AND P.UF = :UF AND P.ID_ESPECIE_GADO = :E ORDER BY P.ID_PAUTA_COMPRA_GADO",
                             {{"UF", campo("UF")}, {"E", especie}});
                s.execute("UPDATE KARVO_PEC.ITEM_ORDEM_COMPRA_GADO SET VALOR_PAUTA = :V WHERE ID_ITEM_ORDEM_COMPRA_GADO = :I",
                          {{"V", pauta.isNull() ? QVariant(0) : pauta}, {"I", item}});
            }
            if (propria) db->Commit();
        } catch (...) {
            if (propria && db->InTransaction()) db->Rollback();
            // The error goes on to the caller after the rollback, so a failed repricing is not
            // taken for success and the reopening below is skipped.
            throw;
        }
        // The updates went straight to the table, so the items must be read again to show the new
        // prices.
        itens->Close();
        itens->Open();
    }
    // The distances of the property while the order is edited.
    if (d_.MainTable->State() == dsEdit || d_.MainTable->State() == dsInsert) {
        // These replace the property's own distances written above by the ones for the order's
        // company; a null result counts as 0. With 12.5 of dirt road and 80 of asphalt the total
        // is 92.5.
        const QVariant empresa = campo("Empresa");
        const double terra = num(s.scalar(
            "SELECT KARVO_PEC.PKG_PROPRIEDADE_RURAL_DISTANC.DISTANCIA_PROPRIEDADE_RURAL(:P, :E, 'T') FROM DUAL",
            {{"P", id}, {"E", empresa}}));
        const double asfalto = num(s.scalar(
            "SELECT KARVO_PEC.PKG_PROPRIEDADE_RURAL_DISTANC.DISTANCIA_PROPRIEDADE_RURAL(:P, :E, 'A') FROM DUAL",
            {{"P", id}, {"E", empresa}}));
        poe("Distância Terra", terra);
        poe("Distância Asfalto", asfalto);
        poe("Distância Total", terra + asfalto);
    }
}

// Acts while the record is being edited or inserted and does not start an edit itself, unlike most
// of the other leave rules. An unknown code is cleared together with the name; an inactive buyer
// stops the rule with Abort.
void CabecalhoOrdemCompra::DBEdit7Exit(QObject*) {
    if (d_.MainTable->State() != dsEdit && d_.MainTable->State() != dsInsert) return;
    const QVariant codigo = campo("Código Funcionário");
    if (num(codigo) == 0) {
        poe("Comprador Ordem Compra", QVariant());
        return;
    }
    auto st = d_.MainTable->session().prepare(
        "SELECT NOME, ID_ENTIDADE FROM KARVO_RH.FUNCIONARIO WHERE CODIGO_FUNCIONARIO = :C");
    st->bind("C", codigo);
    st->execute();
    if (st->next()) {
        poe("Comprador Ordem Compra", st->value(0));
        // The employee's own record has no active flag read here; the check goes through the
        // entity linked to the employee.
        if (EntidadeAtiva(st->value(1).toDouble()) == 0) {
            MessageDlg(QString::fromUtf8("Atenção! Esse Comprador encontra-se inativado no Sistema. Verificar o "
                                         "Cadastro de Entidades! "),
                       mtError, mbOK);
            Abort();
        }
    } else {
        MessageDlg(QString::fromUtf8("O Código selecionado não é um Funcionário Comprador válido! "), mtInformation,
                   mbOK);
        poe("Código Funcionário", QVariant());
        foco(d_.DBEditComprador);
        poe("Comprador Ordem Compra", QVariant());
    }
}

namespace {
const char* const kMoedas =
    "SELECT /*PRG# 3362*/ I.CODIGO_INDICE \"Código\", I.DESCRICAO \"Descrição\" FROM KARVO_FIN.INDICE I, KARVO.CONFIG_KARVO C "
    "WHERE I.CODIGO_INDICE IN (C.MOEDA_NACIONAL, C.MOEDA_ESTRANGEIRA1, C.MOEDA_ESTRANGEIRA2) ORDER BY I.CODIGO_INDICE";
}

// Accepts a currency that is one of the three in the system configuration, the same limit as the
// look-up list. For another code the description becomes null and no message is shown.
void CabecalhoOrdemCompra::DBEdit4Exit(QObject*) {
    edita();
    const QVariant d = d_.MainTable->session().scalar(
        "SELECT I.DESCRICAO FROM KARVO_FIN.INDICE I, KARVO.CONFIG_KARVO C WHERE I.CODIGO_INDICE = :C "
        "AND I.CODIGO_INDICE IN (C.MOEDA_NACIONAL, C.MOEDA_ESTRANGEIRA1, C.MOEDA_ESTRANGEIRA2)",
        {{"C", campo("Código Moeda")}});
    poe("Descrição Moeda", d);
}

void CabecalhoOrdemCompra::DBEdt_ProcedenciaExit(QObject*) {
    edita();
    const QString sigla = d_.DBEditDestino->Text().trimmed();
    if (!sigla.isEmpty()) {
        // The abbreviation must belong to an active destination of type P; a null ATIVO counts as
        // active. The destination also brings its tracing flag and whether the rancher's signature
        // has to be checked.
        auto st = d_.MainTable->session().prepare(
            "SELECT RASTREADO, DESCRICAO, ID_DESTINO_ABATE, EXIGE_CONFERENCIA_ASSINATURA FROM KARVO_PEC.DESTINO_ABATE "
            "WHERE SIGLA = :S AND TIPO_DESTINO = 'P' AND NVL(ATIVO, 1) = 1");
        st->bind("S", sigla);
        st->execute();
        if (st->next()) {
            poe("RASTREADO", st->value(0));
            poe("DESCRICAO_DESTINO_ABATE", st->value(1));
            poe("ID_DESTINO_ABATE", st->value(2));
            poe("EXIGE_CONFERENCIA_ASSINATURA", st->value(3));
        } else {
            poe("DESCRICAO_DESTINO_ABATE", QVariant());
            MessageDlg(QString::fromUtf8("Sigla não cadastrada ou inativa!!"), mtWarning, mbOK);
            foco(d_.DBEditDestino);
            poe("SIGLA", QVariant());
            poe("EXIGE_CONFERENCIA_ASSINATURA", 0);
        }
    } else {
        for (const char* f : {"ID_DESTINO_ABATE", "SIGLA", "DESCRICAO_DESTINO_ABATE", "EXIGE_CONFERENCIA_ASSINATURA"})
            poe(f, QVariant());
    }
    // Comes last because the panel depends on EXIGE_CONFERENCIA_ASSINATURA, which each branch
    // above has just set.
    VerificaCartaoAssinatura();
}

// Fills the carrier's name from its code while the record is being edited or inserted; in browse
// mode it leaves the record alone.
void CabecalhoOrdemCompra::DBEdit6Exit(QObject*) {
    if (d_.MainTable->State() != dsEdit && d_.MainTable->State() != dsInsert) return;
    poe("Razão Social Transportadora", BuscaCampo("KARVO_VEN.TRANSPORTADORA", "razao_social", "sequencial_transportadora",
                                                  {}, campo("Código Transportadora")));
}

// A carrier can be given when the freight type is C. Otherwise the edit becomes read-only and grey
// and its button is switched off.
void CabecalhoOrdemCompra::AdrockDBRadioGroup1Click(QObject*) {
    const bool comprador = campo("Tipo Frete").toString() == QLatin1String("C");
    d_.DBEditTransportadora->setReadOnly(!comprador);
    d_.DBEditTransportadora->setColor(comprador ? clWindow : clBtnFace);
    b_transportadora->setEnabled(comprador);
    // The carrier is cleared when the record is already being edited and has something to clear.
    // This lets mostra() call the method on a record in browse mode to set the appearance without
    // changing data.
    if (!comprador && (d_.MainTable->State() == dsEdit || d_.MainTable->State() == dsInsert) &&
        (!vazio(campo("Código Transportadora")) || !vazio(campo("Razão Social Transportadora")))) {
        poe("Código Transportadora", QVariant());
        poe("Razão Social Transportadora", QVariant());
    }
}

// Saves the order and goes back into edit mode, then reloads the price the order is based on. The
// term's panel stays visible when that price exists and works with payment days.
void CabecalhoOrdemCompra::DBEdit5Enter(QObject*) {
    if (d_.MainTable->State() != dsEdit && d_.MainTable->State() != dsInsert) return;
    d_.Grava();
    d_.MainTable->Edit();
    d_.QPrecoOriginacao->Close();
    d_.QPrecoOriginacao->ParamByName("ID_PRECO_ORIGINACAO")->setValue(campo("ID_PRECO_ORIGINACAO"));
    d_.QPrecoOriginacao->Open();
    d_.pnlPrecoNegociadoDiasPrazo->setVisible(
        !d_.QPrecoOriginacao->IsEmpty() && num(d_.QPrecoOriginacao->FieldByName("utiliza_preco_dias_prazo")->Value()) == 1);
}

void CabecalhoOrdemCompra::DBEdit5Exit(QObject*) {
    if (d_.MainTable->State() != dsEdit && d_.MainTable->State() != dsInsert) return;
    // Empty, 0 and negative terms are refused alike, since num turns an empty one into 0. The
    // return comes before the save, so a refused term is not stored by this method.
    if (num(campo("DIAS_PRAZO_NEGOCIADO")) <= 0) {
        MessageDlg(QString::fromUtf8("Atenção! Prazo de pagamento precisa ser maior ou igual a 1 dia "), mtWarning, mbOK);
        poe("DIAS_PRAZO_NEGOCIADO", QVariant());
        return;
    }
    // The term is saved before the negotiation query is reopened, because that query reads stored
    // data. Edit() then lets the user carry on where the save left the record.
    d_.Grava();
    d_.MainTable->Edit();
    d_.QNegociacaoEspecie->Close();
    d_.QNegociacaoEspecie->ParamByName("id_ordem_compra_gado")->setValue(campo("ID_ORDEM_COMPRA_GADO"));
    d_.QNegociacaoEspecie->Open();
}

// Offers entities registered as type 6; DISTINCT keeps an entity from appearing twice when it has
// repeated relationships. The choice goes through DBEdit1Exit, which checks it like a typed code.
void CabecalhoOrdemCompra::SpeedButton12Click(QObject*) {
    d_.DBEditAssessor->setFocus();
    const QVariant v = fw::pesquisaGlobal5(
        &d_,
        QString::fromUtf8("SELECT DISTINCT /*PRG# 3362*/ E.CODIGO_ENTIDADE \"Entidade\", E.NOME \"Nome\", E.CPF_CNPJ "
                          "FROM KARVO_VEN.V_ENTIDADE E, KARVO_VEN.RELACIONAMENTO_ENTIDADE R, KARVO_VEN.TIPO_ENTIDADE T "
                          "WHERE R.ID_ENTIDADE = E.ID_ENTIDADE AND T.ID_TIPO_ENTIDADE = R.ID_TIPO_ENTIDADE "
                          "AND T.CODIGO_TIPO_ENTIDADE = 6"),
        1, 2, 3);
    if (v.isNull()) return;
    edita();
    poe("Código Assessor", v);
    DBEdit1Exit(d_.DBEditAssessor);
}

// Besides the entity type, the join with PECUARISTA requires a rancher record, which DBEdit2Exit
// reads for the social security and Funrural data.
void CabecalhoOrdemCompra::SpeedButton9Click(QObject*) {
    d_.DBEditPecuarista->setFocus();
    const QVariant v = fw::pesquisaGlobal5(
        &d_,
        QString::fromUtf8("SELECT DISTINCT /*PRG# 3362*/ E.CODIGO_ENTIDADE \"Entidade\", E.NOME \"Nome\", E.CPF_CNPJ "
                          "FROM KARVO_VEN.V_ENTIDADE E, KARVO_VEN.RELACIONAMENTO_ENTIDADE R, KARVO_VEN.TIPO_ENTIDADE T, "
                          "KARVO_PEC.PECUARISTA P WHERE R.ID_ENTIDADE = E.ID_ENTIDADE AND P.ID_ENTIDADE = E.ID_ENTIDADE "
                          "AND T.ID_TIPO_ENTIDADE = R.ID_TIPO_ENTIDADE AND T.CODIGO_TIPO_ENTIDADE = 5"),
        1, 2, 3);
    if (v.isNull()) return;
    edita();
    poe("Código Pecuarista", v);
    DBEdit2Exit(d_.DBEditPecuarista);
}

void CabecalhoOrdemCompra::SpeedButton10Click(QObject*) {
    d_.DBEditPropriedade->setFocus();
    // Cleared after setFocus, because entering the edit stores its current text through
    // DBEdit3Enter.
    GuardaEntradaUF.clear();
    GuardaSaidaUF.clear();
    // The rancher's entity id is a number read from the record.
    const QString sql =
        QString::fromUtf8(
            "SELECT /*PRG# 3362*/ P.ID_PROPRIEDADE_RURAL \"Propriedade Rural\", P.DESCRICAO \"Descrição\", P.CEP \"Cep\", "
            "C.LOGRADOURO \"Endereço\", NULL \"Telefone\" FROM KARVO_PEC.PROPRIEDADE_RURAL P LEFT JOIN KARVO_FIN.CEP C "
            "ON C.CEP = P.CEP WHERE P.ID_ENTIDADE = %1 AND NOT EXISTS (SELECT 1 FROM KARVO_PEC.HISTORICO_BLOQUEIO_PROPRIEDADE H "
            "WHERE H.ID_PROPRIEDADE_RURAL = P.ID_PROPRIEDADE_RURAL AND H.TIPO = 'B' AND H.DATA = (SELECT MAX(H2.DATA) "
            "FROM KARVO_PEC.HISTORICO_BLOQUEIO_PROPRIEDADE H2 WHERE H2.ID_PROPRIEDADE_RURAL = P.ID_PROPRIEDADE_RURAL))")
            .arg(qlonglong(num(campo("ID_ENTIDADE_PROPRIETARIO"))));
    const QVariant v = fw::pesquisaGlobal5(&d_, sql, 1, 2, 3);
    if (v.isNull()) return;
    edita();
    poe("ID_PROPRIEDADE_RURAL", v);
    DBEdit3Exit(d_.DBEditPropriedade);
}

void CabecalhoOrdemCompra::SpeedButton14Click(QObject*) {
    d_.DBEditComprador->setFocus();
    // This query puts the name first and the code second, so the column numbers are 2, 1 where the
    // other look-ups pass 1, 2. Changing the column order means changing them too. Dismissed
    // employees are left out.
    const QVariant v = fw::pesquisaGlobal5(
        &d_,
        QString::fromUtf8("SELECT /*PRG# 3362*/ F.NOME \"Nome\", F.CODIGO_FUNCIONARIO \"Código\" FROM KARVO_RH.FUNCIONARIO F, "
                          "KARVO_VEN.V_ENTIDADE E WHERE E.ID_ENTIDADE = F.ID_ENTIDADE AND F.DATA_DEMISSAO IS NULL"),
        2, 1, 3);
    if (v.isNull()) return;
    edita();
    poe("Código Funcionário", v);
    DBEdit7Exit(d_.DBEditComprador);
}

void CabecalhoOrdemCompra::b_moedaClick(QObject*) {
    d_.DBEditMoeda->setFocus();
    // Shares its three-currency limit with DBEdit4Exit, so a currency picked here also finds its
    // description there.
    const QVariant v = fw::pesquisaGlobal5(&d_, QString::fromUtf8(kMoedas), 1, 2, 3);
    if (v.isNull()) return;
    edita();
    poe("Código Moeda", v);
    DBEdit4Exit(d_.DBEditMoeda);
}

void CabecalhoOrdemCompra::b_destino_abateClick(QObject*) {
    d_.DBEditDestino->setFocus();
    // Uses the same type and active conditions as DBEdt_ProcedenciaExit; a destination listed here
    // would otherwise be refused as soon as it was chosen.
    const QVariant v = fw::pesquisaGlobal5(
        &d_,
        QString::fromUtf8("SELECT /*PRG# 3362*/ SIGLA \"Sigla\", DESCRICAO \"Descrição\" FROM KARVO_PEC.DESTINO_ABATE "
                          "WHERE TIPO_DESTINO = 'P' AND NVL(ATIVO, 1) = 1"),
        1, 2, 3);
    if (v.isNull()) return;
    edita();
    poe("SIGLA", v);
    DBEdt_ProcedenciaExit(d_.DBEditDestino);
}

void CabecalhoOrdemCompra::b_transportadoraClick(QObject*) {
    d_.DBEditTransportadora->setFocus();
    const QVariant v = fw::pesquisaGlobal5(
        &d_,
        QString::fromUtf8("SELECT /*PRG# 3362*/ sequencial_transportadora \"Código\", RAZAO_SOCIAL \"Razão Social\" "
                          "FROM KARVO_VEN.TRANSPORTADORA"),
        1, 2, 3);
    if (v.isNull()) return;
    edita();
    // The code is written first, as DBEdit6Exit reads it back from the record to find the name.
    poe("Código Transportadora", v);
    DBEdit6Exit(d_.DBEditTransportadora);
}

// Works out the rate for the order's rancher and keeps it in the form. Without a rancher the id is
// null, no row matches and the rate stays as it was.
void CabecalhoOrdemCompra::atualizaAliquotaFunrural() {
    const QVariant id = num(campo("Código Pecuarista")) == 0 ? QVariant() : idEntidade(campo("Código Pecuarista"));
    auto st = d_.MainTable->session().prepare(
        "SELECT NVL(DESTACA_FUNRURAL, 0), NVL(INCIDENCIA_FUNRURAL, 'R'), NVL(ALIQUOTA_FUNRURAL, 0), TIPO_PESSOA "
        "FROM KARVO_PEC.PECUARISTA WHERE ID_ENTIDADE = :E");
    st->bind("E", id);
    st->execute();
    if (!st->next()) return;
    // Incidence R, also used when the column is null, takes the general rate for the person type;
    // F takes the rancher's own rate. A rancher of person type F with null incidence therefore
    // gets FUNRURAL_PESSOA_FISICA.
    if (st->value(0).toInt() == 1) {
        if (st->value(1).toString() == QLatin1String("R"))
            d_.v_aliquota_funrural = num(d_.Q_Parametros->FieldByName(st->value(3).toString() == QLatin1String("F")
                                                                          ? "FUNRURAL_PESSOA_FISICA"
                                                                          : "FUNRURAL_PESSOA_JURIDICA")
                                             ->Value());
        else if (st->value(1).toString() == QLatin1String("F"))
            d_.v_aliquota_funrural = st->value(2).toDouble();
    }
    if (num(campo("Funrural")) == 1) d_.v_aliquota_funrural = 0;
}

// Shows the state of the rancher's signature card when the destination requires the check. The
// button is hidden first and comes back in the single branch where a card can be viewed.
void CabecalhoOrdemCompra::VerificaCartaoAssinatura() {
    bVisualizarCartaoAssinatura->setVisible(false);
    const bool exige = num(campo("EXIGE_CONFERENCIA_ASSINATURA")) == 1;
    pnlCartaoAssinatura->setVisible(exige);
    if (vazio(campo("ID_PECUARISTA")) || !exige) return;
    // Newest card first, with the id deciding between cards included at the same time.
    // ExibeCartaoAssinatura sorts the same way, so the card it opens is the one reported here.
    auto st = d_.MainTable->session().prepare(
        "SELECT A.DATA_VIGENCIA FROM KARVO_PEC.PECUARISTA_ASSINATURA A, KARVO_PEC.PECUARISTA P "
        "WHERE P.ID_ENTIDADE = A.ID_PECUARISTA AND A.ID_PECUARISTA = :ID_PECUARISTA "
        "ORDER BY A.DATA_INCLUSAO DESC, A.ID_PECUARISTA_ASSINATURA DESC");
    st->bind("ID_PECUARISTA", campo("ID_PECUARISTA"));
    st->execute();
    QColor cor = Qt::red;
    if (!st->next()) {
        lblCartaoAssinatura->setText(QString::fromUtf8("Cartão de Assinatura não Anexado no Cadastro de Pecuarista"));
    } else if (!st->value(0).isNull()) {
        // Any validity date reads as expired.
        lblCartaoAssinatura->setText(QString::fromUtf8("Cartão de Assinatura Expirado em ") +
                                     st->value(0).toDate().toString("dd/MM/yyyy"));
    } else {
        cor = kVerde;
        lblCartaoAssinatura->setText(QString::fromUtf8("Cartão de Assinatura Anexado"));
        // At the end of the toolbar, after the exit button.
        TToolBar* bar = d_.ToolBar1;
        // Both moves use the last position. With 10 controls it is 9: the exit button goes to 9,
        // then the card button takes 9 and pushes the exit button back to 8. The reverse order of
        // calls would leave the exit button last.
        const int fim = int(bar->Controls().size()) - 1;
        bar->moveControl(d_.B_Sair, fim);
        bar->moveControl(bVisualizarCartaoAssinatura, fim);
        bVisualizarCartaoAssinatura->setVisible(true);
    }
    pnlCartaoAssinatura->setColor(cor);
}

// Writes the newest card to a file and opens it with the program the system has for it. A missing
// card and a card with a blank file name give the same message.
void CabecalhoOrdemCompra::ExibeCartaoAssinatura() {
    auto st = d_.MainTable->session().prepare(
        "SELECT A.CARTAO_ASSINATURA_NOME, A.CARTAO_ASSINATURA_ARQUIVO FROM KARVO_PEC.PECUARISTA_ASSINATURA A "
        "WHERE A.ID_PECUARISTA = :ID_PECUARISTA ORDER BY A.DATA_INCLUSAO DESC, A.ID_PECUARISTA_ASSINATURA DESC");
    st->bind("ID_PECUARISTA", campo("ID_PECUARISTA"));
    st->execute();
    const bool tem = st->next();
    const QString nome = tem ? st->value(0).toString() : QString();
    if (nome.trimmed().isEmpty()) {
        MessageDlg(QString::fromUtf8("Cartão de Assinatura não Anexado! Verifique."), mtInformation, mbOK);
        return;
    }
    try {
        const QString caminho = gravaCartaoAssinatura(nome, st->value(1).toByteArray());
        // Thrown inside the try on purpose of the shared handler: the text starts with a space
        // because the catch joins it to the general message.
        if (!routines::shell().open(caminho)) throw std::runtime_error(" Nenhum programa abriu o arquivo.");
    } catch (const std::exception& e) {
        throw std::runtime_error(std::string("Erro ao Carregar o Cartão de Assinatura!") + e.what());
    }
}

// Sets up the display for the current record. The responsible's panel is switched directly and not
// through AjustaResponsavelAbate, which could fill or clear fields of an order that is merely
// being viewed.
void CabecalhoOrdemCompra::mostra() {
    PNL_ResponsavelAbate->setVisible(campo("TIPO_ABATE").toString().trimmed() == QLatin1String("T"));
    VerificaCartaoAssinatura();
    AdrockDBRadioGroup1Click(d_.RadioGroupFrete);
    atualizaAliquotaFunrural();
}

}  // namespace purchase
