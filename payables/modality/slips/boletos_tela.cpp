// Bank slips on the modality form: each slip page's code field, layout
// choice, bar-code type and field grid; the cut by the bank's field map; the
// collection (utility and tax) pages' bar code and typeable-line blocks.
#include "payables/modality/bank_pages/paginas_banco.h"
#include "payables/modality/construtor.h"
#include "payables/modality/slips/boletos.h"
#include "payables/modality/taxes/tributos.h"
#include "payables/modality/titulo_pagar_detalhe_modalidade.h"

#include "framework/data_module/data_module_library.h"
#include "framework/forms/grid_columns.h"
#include "framework/routines/u_karvo_lookups.h"
#include "framework/search/pesquisa_global.h"

#include <data/data.h>
#include <hostdb/hostdb.h>
#include <ui/dbgrid.h>
#include <ui/guard.h>
#include <ui/services.h>

namespace pm = payables::modalidade;
using pm::Construtor;

namespace {

// The hand-written queries of the slip pages run on the library data module's own connection. Its
// handle is dereferenced untested, so it must exist before any of them runs.
hostdb::Session& sessao() { return *DataModule_Library->Database1->Handle(); }

// Blanks count as empty here, unlike in the helper of the same name beside the cut.
bool vazio(const QVariant& v) { return v.isNull() || v.toString().trimmed().isEmpty(); }

// Tells which columns need their text turned into a number before writing, and the short number
// form when shown. A missing field gives false, so a FindField result can be passed straight in.
bool real(const TField* f) { return f && (f->DataType() == ftFloat || f->DataType() == ftCurrency || f->DataType() == ftBCD); }

const QString kAdvertencia = QString::fromUtf8(".:: Advertência ::.");
const QString kInformeBanco = QString::fromUtf8("Informe o banco do fornecedor/pagamento para continuar!");

}  // namespace

// Builds one slip page from its table entry. All pages live on one form and are searched by object
// name, so panels and fields without a name in the table get the entry field's name as a suffix to
// stay distinct. ligaBoletos looks the controls up afterwards and gives them most of their
// behaviour.
void TF_Titulo_Pagar_Detalhe_Modalidade::montaBoleto(QWidget* pai, QVBoxLayout* v, const pm::ControlesBoleto& c) {
    Construtor k{DS_Modalidade};
    const QString s = QLatin1String(c.entrada);
    TPanel* cb = k.painel(pai, "pnlCodBarra" + s);
    auto* entrada = new TEdit(cb);
    entrada->setObjectName(QLatin1String(c.entrada));
    // 47 is the length of a typeable line, the longer of the two layouts. The tighter limit of 44
    // for a bar code is left to TestaCodigoBoleto, because the layout can change after typing.
    entrada->setMaxLength(47);
    Construtor::linhaDe(cb)->addWidget(k.rotulo(cb, QLatin1String(c.rotulo), QString::fromUtf8("Código de Barra")));
    Construtor::linhaDe(cb)->addWidget(entrada, 1);
    if (c.limpa) {
        TSpeedButton* limpa = k.busca(cb, QLatin1String(c.limpa));
        limpa->setCaption("X");
        ui::setHint(limpa, "Limpar");
        // Only the free text is emptied; columns already filled from an earlier code keep their
        // values.
        limpa->OnClick = [entrada](QObject*) {
            entrada->setText({});
            if (entrada->isVisible()) entrada->setFocus();
        };
        Construtor::linhaDe(cb)->addWidget(limpa);
    }
    Construtor::linhaDe(cb)->addWidget(Construtor::leiauteCodBarra(cb, QLatin1String(c.leiaute), QString::fromUtf8(" Tipo Lay-Out ")));
    v->addWidget(cb);
    TPanel* bt = k.painel(pai, "pnlTipoCodBar" + s);
    // The favoured-bank field, like the type label further down, is made only when the form has
    // none by that name. A second control of the same name would make the later look-ups
    // ambiguous.
    if (!findChild<QWidget*>(QLatin1String(c.banco_))) montaBancoBoleto(bt, c);
    k.campo(bt, "lblTipoCodBarRotulo" + s, "Tipo", k.edit(bt, QLatin1String(c.tipo), "ID_TIPO_CODBAR", 60),
            k.busca(bt, QLatin1String(c.buscaTipo)));
    if (!findChild<QWidget*>(QLatin1String(c.lblTipo))) bt->layout()->addWidget(k.rotulo(bt, QLatin1String(c.lblTipo), {}));
    Construtor::fim(bt);
    v->addWidget(bt);
    TPanel* d = k.painel(pai, "pnlDadosBoleto" + s);
    k.campo(d, "lblValorDocumento" + s, "Valor Documento", k.edit(d, "dbValorDocumento" + s, "VALOR_DOCUMENTO", 100));
    k.campo(d, "lblVencimentoBoleto" + s, "Vencimento", k.edit(d, "dbVencimentoBoleto" + s, "DATA_VENCIMENTO_BOLETO", 90));
    k.campo(d, "lblNossoNumero" + s, QString::fromUtf8("Nosso Número"), k.edit(d, "dbNossoNumero" + s, "NOSSO_NUMERO", 120));
    Construtor::fim(d);
    v->addWidget(d);
    auto* grade = new TDBGrid(pai);
    grade->setObjectName(QLatin1String(c.grade));
    // Every slip page's grid and value edit share DS_Grid, so the lines shown belong to the row's
    // current paying bank and not to the page itself.
    grade->setDataSource(DS_Grid);
    grade->setMinimumHeight(90);
    const fw::GridColumn colunas[] = {{"DESCRICAO_CAMPO", {"Descrição", "Descripción", "Description"}, 220},
                                      {"VALOR_CAMPO", {"Valor", "Valor", "Value"}, 240},
                                      {"NOME_CAMPO", {"Campo", "Campo", "Field"}, 200}};
    fw::addColumns(grade, colunas);
    v->addWidget(grade, 1);
    TPanel* g = k.painel(pai, "pnlCampoBoleto" + s);
    auto* campo = new TDBEdit(g);
    campo->setObjectName(QLatin1String(c.campoGrade));
    campo->setDataSource(DS_Grid);
    campo->setDataField("VALOR_CAMPO");
    campo->OnExit = [this](QObject*) { SetaValorCampoBoleto(false); };
    k.campo(g, "lblCampoBoleto" + s, "Valor do campo", campo);
    Construtor::fim(g);
    v->addWidget(g);
}

// Needs the pages to be built already: a page whose entry, layout, type or search control is not
// found is skipped and gets no handlers.
void TF_Titulo_Pagar_Detalhe_Modalidade::ligaBoletos() {
    // The line being left is saved before the grid moves, and the line reached is written after
    // it. While the grid is being reopened or walked by code, gravandoGrade_ turns both calls into
    // no-ops.
    Q_Grid->BeforeScroll = [this](TDataSet*) { SetaValorCampoBoleto(false); };
    Q_Grid->AfterScroll = [this](TDataSet*) { SetaValorCampoBoleto(false); };
    for (const pm::ControlesBoleto& c : pm::TodosControlesBoleto()) {
        auto* entrada = findChild<TEdit*>(QLatin1String(c.entrada));
        auto* leiaute = findChild<TRadioGroup*>(QLatin1String(c.leiaute));
        auto* tipo = findChild<TDBEdit*>(QLatin1String(c.tipo));
        auto* busca = findChild<TSpeedButton*>(QLatin1String(c.buscaTipo));
        if (!entrada || !leiaute || !tipo || !busca) continue;
        // The handlers outlive this loop, so they keep a pointer to the entry in the constant
        // table.
        const pm::ControlesBoleto* pc = &c;
        // The order matters: the bank is asked for first, then the text is tested, and only then
        // are columns written. Each refusal calls Abort, so none of the later steps runs.
        entrada->OnExit = [this, pc, entrada, leiaute](QObject*) {
            if (!MainTable || !MainTable->Active()) return;
            const QString texto = entrada->Text();
            // The banks with a title-bank field ask for it first.
            if (pm::ControlesDoBanco(pc->banco)) {
                auto* banco = findChild<TDBEdit*>(QLatin1String(pc->banco_));
                if (banco && banco->Text().trimmed().isEmpty() && !texto.trimmed().isEmpty()) {
                    Application.MessageBox(kInformeBanco, kAdvertencia, MB_ICONWARNING | MB_OK);
                    if (banco->isVisible()) banco->setFocus();
                    Abort();
                }
            }
            const QString modalidade = MainTable->FieldByName("MODALIDADE_PAGAMENTO")->AsString();
            // For bank 745 the surrounding blanks are dropped for the test only;
            // SetarCodBarraBoleto reads the entry again as typed.
            const QString testado = pc->banco == 745 ? texto.trimmed() : texto;
            // A launch form outside the page's list skips the test, yet a typeable line is still
            // cut below.
            if (pm::ModalidadeTestada(*pc, modalidade) && !testado.isEmpty()) {
                const QString erro = pm::TestaCodigoBoleto(testado, leiaute->ItemIndex());
                if (!erro.isEmpty()) {
                    MessageDlg(erro, mtError, mbOK);
                    if (entrada->isVisible()) entrada->setFocus();
                    Abort();
                }
                // Bank 33 also keeps the whole code in the row, always in bar-code form: a
                // 47-digit line is first converted to its 44 digits. This follows the test, so a
                // refused text is not stored.
                if (pc->banco == 33 && editando())
                    MainTable->FieldByName("CODIGO_BARRA_BOLETO")
                        ->setValue(leiaute->ItemIndex() == 1 ? pm::LinhaDigitavelParaCodigoBarras(testado) : testado);
            }
            // Leaving the field cuts a typeable line only; in the bar-code layout the cut waits
            // for Enter.
            if (leiaute->ItemIndex() == 1 && !texto.isEmpty() && texto != "!") SetarCodBarraBoleto();
        };
        entrada->OnKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) {
            if (key == Qt::Key_Return || key == Qt::Key_Enter) SetarCodBarraBoleto();
        };
        leiaute->OnClick = [this, pc, leiaute](QObject*) {
            if (auto* l = findChild<TLabel*>(QLatin1String(pc->rotulo)))
                l->setCaption(leiaute->ItemIndex() == 1 ? QString::fromUtf8("Linha Digitável")
                                                        : QString::fromUtf8("Código de Barra"));
            if (!MainTable || !MainTable->Active()) return;
            // On the Bradesco Pag-For page the favoured bank's exit runs before the grid is
            // rebuilt, so the grid shows the row as that exit leaves it. With no bank filled in,
            // the exit is skipped.
            if (pc->banco == 237 && !pc->cnab240 && !MainTable->FieldByName("CODIGO_BANCO_FORNECEDOR")->IsNull())
                BancoFornecedorExit(nullptr);
            // The layout is also the TIPO of the field map, so another choice can mean other
            // columns in the grid.
            MontaGridCamposBoleto();
        };
        tipo->OnExit = [this, pc](QObject*) {
            if (!MainTable || !MainTable->Active()) return;
            const QVariant banco = MainTable->FieldByName("CODIGO_BANCO_FORNECEDOR")->Value();
            // A bar-code type is looked up together with its bank, so without the bank there is
            // nothing to search by.
            if (vazio(banco)) {
                Application.MessageBox(kInformeBanco, kAdvertencia, MB_ICONWARNING | MB_OK);
                if (auto* b = findChild<QWidget*>(QLatin1String(pc->banco_)); b && b->isVisible()) b->setFocus();
                Abort();
            }
            const QVariant id = MainTable->FieldByName("ID_TIPO_CODBAR")->Value();
            auto* rotulo = findChild<TLabel*>(QLatin1String(pc->lblTipo));
            // The older pages go on with the label unchanged when the look-up fails.
            try {
                auto q = sessao().prepare("SELECT DESCRICAO FROM KARVO_FIN.TIPO_CODBAR "
                                          " WHERE ID_TIPO_CODBAR = :ID AND CODIGO_BANCO = :BANCO");
                // An empty type is looked up as 0. When no row matches, the description is empty
                // and the label is cleared, so it does not keep the text of an earlier type.
                q->bind("ID", vazio(id) ? QVariant(0) : id);
                q->bind("BANCO", banco);
                q->execute();
                const QString descricao = q->next() ? q->value(0).toString() : QString();
                if (rotulo) rotulo->setCaption(descricao);
            } catch (const std::exception&) {
                if (pm::ControlesDoBanco(pc->banco)) throw;
            }
            MontaGridCamposBoleto();
        };
        tipo->OnKeyDown = [busca](QObject*, int& key, Qt::KeyboardModifiers) {
            // A click made by code could run the search from a disabled or hidden button, so F3
            // checks both first.
            if (key == Qt::Key_F3 && busca->isEnabled() && busca->isVisible()) busca->Click();
        };
        busca->OnClick = [this, pc, tipo](QObject*) {
            if (tipo->isVisible()) tipo->setFocus();
            if (!MainTable || !MainTable->Active()) return;
            const QVariant banco = MainTable->FieldByName("CODIGO_BANCO_FORNECEDOR")->Value();
            // Only bank 1 insists on the favoured bank before searching; the other pages go on and
            // search with bank -1 when it is empty.
            if (pc->banco == 1 && vazio(banco)) {
                if (auto* b = findChild<QWidget*>(QLatin1String(pc->banco_)); b && b->isVisible()) b->setFocus();
                Abort();
            }
            // The bank enters the SQL text as a converted integer, while the word searched for
            // stays a bound parameter.
            F_PesquisaGlobal->Query->SQL().setText(
                QString::fromUtf8("SELECT DESCRICAO \"Descrição\", ID_TIPO_CODBAR \"Código\" FROM KARVO_FIN.TIPO_CODBAR "
                                  "WHERE CODIGO_BANCO = %1 AND UPPER(DESCRICAO) LIKE UPPER(:wordsearch)")
                    .arg(vazio(banco) ? QString("-1") : QString::number(banco.toLongLong())));
            // Column 2 of the query is ID_TIPO_CODBAR, the value stored in the row below; the
            // description only serves the user's choice.
            F_PesquisaGlobal->ResultField = 2;
            F_PesquisaGlobal->WordSearch = true;
            const QVariant v = F_PesquisaGlobal->Open();
            if (v.isNull() || !editando()) return;
            MainTable->FieldByName("ID_TIPO_CODBAR")->setValue(v);
            // Setting the field by code does not leave the edit, so its exit is run by hand to
            // refresh the label and the grid.
            if (tipo->OnExit) tipo->OnExit(tipo);
        };
    }
    // The collection pages: the whole code, or its four blocks.
    for (int banco : {33, 41, 237, 637, 756}) {
        // The result is used without a null test, so a bank may join this list only if it has an
        // entry among the collection controls.
        const pm::ControlesContas* c = pm::ControlesContasDoBanco(banco);
        auto* codigo = findChild<TDBEdit*>(QLatin1String(c->codigoBarra));
        if (!codigo) continue;
        // Fills the row from the whole collection code. Both the code field's exit and the blocks'
        // exit end here, so the two ways of typing give the same columns. An empty code returns
        // early and leaves the earlier values in place.
        auto arrecadacao = [this, c, banco] {
            if (!MainTable || !MainTable->Active()) return;
            const QString texto = MainTable->FieldByName("CODIGO_BARRA_BOLETO")->AsString();
            if (texto.isEmpty()) return;
            pm::TCodBarFEBRABAN r;
            const QString erro = pm::DecompoeCodigoBarrasArrecadacao(texto, titulo("DATA_EMISSAO").toDate(), r);
            if (!erro.isEmpty()) {
                MessageDlg(erro, mtError, mbOK);
                Abort();
            }
            if (!editando()) return;
            // A code without a due date keeps the date already in the row.
            if (r.DataVencimento.isValid()) MainTable->FieldByName("DATA_VENCIMENTO_BOLETO")->setValue(r.DataVencimento);
            const QString blocos[] = {r.linhaDigitavelBloco1, r.linhaDigitavelBloco2, r.linhaDigitavelBloco3,
                                      r.linhaDigitavelBloco4};
            for (int i = 0; i < 4; ++i)
                MainTable->FieldByName(QStringLiteral("LINHA_DIGITAVEL_BLOCO%1").arg(i + 1))->setValue(blocos[i]);
            MainTable->FieldByName("LINHA_DIGITAVEL_BOLETO")->setValue(blocos[0] + blocos[1] + blocos[2] + blocos[3]);
            MainTable->FieldByName("VALOR")->setValue(r.Valor);
            if (banco == 33) MainTable->FieldByName("VALOR_DOCUMENTO")->setValue(r.Valor);
            // A due date taken from the code locks the field and greys it. The other case has to
            // unlock it again, since an earlier code may have locked it.
            if (QWidget* w = findChild<QWidget*>(QLatin1String(c->vencimento))) {
                ui::setReadOnly(w, r.DataVencimento.isValid());
                ui::setColor(w, r.DataVencimento.isValid() ? clMenu : clWindow);
            }
        };
        codigo->OnExit = [arrecadacao](QObject*) { arrecadacao(); };
        for (int i = 0; i < 4; ++i) {
            auto* bloco = findChild<TDBEdit*>(QLatin1String(c->linha[i]));
            if (!bloco) continue;
            // Blocks are tested only in the typeable-line layout and when filled in, so an empty
            // block can be left freely.
            bloco->OnExit = [this, c, banco, bloco, arrecadacao](QObject*) {
                if (!MainTable || !MainTable->Active()) return;
                auto* leiaute = findChild<TRadioGroup*>(QLatin1String(c->leiaute));
                const QString texto = bloco->Text();
                if (!leiaute || leiaute->ItemIndex() != 1 || texto.isEmpty()) return;
                const QString primeiro = MainTable->FieldByName("LINHA_DIGITAVEL_BLOCO1")->AsString();
                const pm::TesteBloco t = pm::TestaBlocoArrecadacao(texto, primeiro);
                if (!t.mensagem.isEmpty()) {
                    MessageDlg(t.mensagem, t.aviso ? mtWarning : mtError, mbOK);
                    // On banks 41 and 637, a complete block typed while block 1 is still short
                    // sends the focus to the code field. The length of 12 tells this case from a
                    // block that is itself incomplete, which gets the focus back.
                    const bool primeiroFoco = (banco == 41 || banco == 637) && primeiro.size() < 12 && texto.size() == 12;
                    QWidget* foco = primeiroFoco ? findChild<QWidget*>(QLatin1String(c->codigoBarra)) : bloco;
                    if (foco && foco->isVisible()) foco->setFocus();
                    Abort();
                }
                QString junta, codigoBarras;
                for (int k = 1; k <= 4; ++k) {
                    const QString b = MainTable->FieldByName(QStringLiteral("LINHA_DIGITAVEL_BLOCO%1").arg(k))->AsString();
                    junta += b;
                    // The last digit of each 12-digit block is its check digit and is not part of
                    // the bar code: four times 11 digits give the 44.
                    codigoBarras += b.left(11);
                }
                // Until the four blocks together hold 48 digits nothing is written, so they can be
                // typed one by one.
                if (junta.size() != 48 || !editando()) return;
                MainTable->FieldByName("CODIGO_BARRA_BOLETO")->setValue(codigoBarras);
                // Must follow the write above, because the routine reads the code from
                // CODIGO_BARRA_BOLETO.
                arrecadacao();
            };
        }
    }
}

// Returns null when no row is open or the bank has no slip page; callers take that as nothing to
// do, and need no check of MainTable of their own.
const pm::ControlesBoleto* TF_Titulo_Pagar_Detalhe_Modalidade::boletoAtual() const {
    if (!MainTable || !MainTable->Active()) return nullptr;
    return pm::ControlesBoletoDoBanco(MainTable->FieldByName("CODIGO_BANCO_MODALIDADE")->AsInteger(),
                                      leiaute_pagfor == QLatin1String("CNAB 240"));
}

// A missing group or one with nothing chosen counts as a bar code, so the result is always 0 or 1
// and can be bound as TIPO.
int TF_Titulo_Pagar_Detalhe_Modalidade::leiauteBoleto(const pm::ControlesBoleto& c) const {
    auto* r = findChild<TRadioGroup*>(QLatin1String(c.leiaute));
    return r && r->ItemIndex() == 1 ? 1 : 0;
}

// Cuts the typed text by the map of the row's bar-code type and the chosen layout, writes the
// columns if the row is being edited, and then rebuilds the grid from the row.
void TF_Titulo_Pagar_Detalhe_Modalidade::SetarCodBarraBoleto() {
    const pm::ControlesBoleto* c = boletoAtual();
    if (!c) return;
    auto* entrada = findChild<TEdit*>(QLatin1String(c->entrada));
    const QString texto = entrada ? entrada->Text() : QString();
    if (texto.isEmpty() || texto == "!") return;
    try {
        const QList<pm::CampoBoleto> mapa =
            pm::MapaBoleto(sessao(), MainTable->FieldByName("ID_TIPO_CODBAR")->Value(), leiauteBoleto(*c));
        const pm::Corte corte = pm::CortaCodigoBoleto(
            texto, mapa, [this](const QString& n) { return MainTable->FindField(n) != nullptr; },
            [this](const QString& n) { return real(MainTable->FindField(n)); });
        // A refused cut writes no column. The Abort passes through the handler below, so the grid
        // is rebuilt in this case too.
        if (!corte.erro.isEmpty()) {
            MessageDlg(corte.erro, mtError, mbOK);
            Abort();
        }
        if (editando())
            for (auto it = corte.valores.begin(); it != corte.valores.end(); ++it) {
                TField* f = MainTable->FieldByName(it.key());
                // Floating-point columns go through text because the cut may deliver either a
                // number or joined digits; "712" and 123.45 both end as a double.
                if (it.value().isNull()) f->Clear();
                else if (real(f)) f->setValue(it.value().toString().replace(',', '.').toDouble());
                else f->setValue(it.value());
            }
    } catch (...) {
        // The grid is brought in line with the row even after a failure part-way through the
        // writes, and the exception then goes on to the caller.
        MontaGridCamposBoleto();
        throw;
    }
    MontaGridCamposBoleto();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::MontaGridCamposBoleto() {
    const pm::ControlesBoleto* c = boletoAtual();
    if (!c) return;
    const QVariant id = MainTable->FieldByName("ID_TIPO_CODBAR")->Value();
    // Without a type the grid stays as it was; it is closed only once a type is known, and stays
    // closed if that type has no mapped fields.
    if (vazio(id)) return;
    // A column cut from several pieces has several map rows; DISTINCT shows it once as long as the
    // pieces share a description.
    auto q = sessao().prepare("SELECT DISTINCT DESCRICAO, NOME_CAMPO FROM KARVO_FIN.V_CONFIG_BOLETO "
                              " WHERE NVL(ID_TIPO_CODBAR, 0) = :ID AND TIPO = :TIPO");
    q->bind("ID", id);
    q->bind("TIPO", leiauteBoleto(*c));
    q->execute();
    QList<std::pair<QString, QString>> pares;
    while (q->next()) pares.append({q->value(0).toString(), q->value(1).toString().trimmed().toUpper()});
    q.reset();
    // Closing and opening can fire the scroll events, which would write grid lines into the row.
    // The flag holds them back until the grid is settled.
    gravandoGrade_ = true;
    Q_Grid->Close();
    gravandoGrade_ = false;
    if (pares.isEmpty()) return;
    // One row a field, the values bound as data.
    QStringList linhas;
    // Each field becomes one SELECT from DUAL with its own parameters: two fields use D0, V0, N0
    // and D1, V1, N1. The numbering must match the binding loop below, which walks the same list.
    for (int i = 0; i < pares.size(); ++i)
        linhas << QStringLiteral("SELECT /*6018*/ CAST(:D%1 AS VARCHAR2(60)) DESCRICAO_CAMPO, CAST(:V%1 AS VARCHAR2(60)) "
                                 "VALOR_CAMPO, CAST(:N%1 AS VARCHAR2(60)) NOME_CAMPO FROM DUAL")
                      .arg(i);
    Q_Grid->SQL().setText(linhas.join("\nUNION ALL "));
    for (int i = 0; i < pares.size(); ++i) {
        TField* f = MainTable->FindField(pares[i].second);
        // Oracle takes an empty string as null, so an empty column is shown as a single blank.
        // SetaValorCampoBoleto trims it and clears the column again, so the round trip changes
        // nothing.
        QString valor = " ";
        if (f && !f->IsNull()) valor = real(f) ? pm::FormataReal(f->AsFloat()) : f->AsString();
        Q_Grid->ParamByName(QStringLiteral("D%1").arg(i))->setValue(pares[i].first);
        Q_Grid->ParamByName(QStringLiteral("V%1").arg(i))->setValue(valor);
        Q_Grid->ParamByName(QStringLiteral("N%1").arg(i))->setValue(pares[i].second);
    }
    gravandoGrade_ = true;
    Q_Grid->Open();
    gravandoGrade_ = false;
}

void TF_Titulo_Pagar_Detalhe_Modalidade::SetaValorCampoBoleto(bool todosCampos) {
    if (gravandoGrade_ || !editando() || !Q_Grid->Active() || Q_Grid->IsEmpty()) return;
    gravandoGrade_ = true;
    auto grava = [this] {
        const QString nome = Q_Grid->FieldByName("NOME_CAMPO")->AsString().trimmed();
        TField* f = nome.isEmpty() ? nullptr : MainTable->FindField(nome);
        if (!f) return;
        // The reverse of what MontaGridCamposBoleto shows: blank clears the column, and a decimal
        // comma is accepted, so "1234,5" is stored as 1234.5.
        const QString valor = Q_Grid->FieldByName("VALOR_CAMPO")->AsString().trimmed();
        if (valor.isEmpty()) f->Clear();
        else if (real(f)) f->setValue(QString(valor).replace(',', '.').toDouble());
        else f->setValue(valor);
    };
    try {
        // An edit still open in the grid is posted first, so that the values are settled before
        // they are read.
        if (Q_Grid->State() == dsEdit) Q_Grid->Post();
        if (todosCampos) {
            Q_Grid->First();
            while (!Q_Grid->Eof()) {
                grava();
                Q_Grid->Next();
            }
        } else {
            grava();
        }
    } catch (...) {
        // The flag has to be released before the exception goes on; left set, it would block every
        // later write from the grid.
        gravandoGrade_ = false;
        throw;
    }
    gravandoGrade_ = false;
}
