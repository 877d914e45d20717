// Tax payments on the modality form: the bills pages' entry mode, the INSS
// payment code of the tax pages, Unibanco's GPS codes and "Pagamento de FGTS".
#include "payables/modality/construtor.h"
#include "payables/modality/taxes/tributos.h"
#include "payables/modality/titulo_pagar_detalhe_modalidade.h"

#include "framework/data_module/data_module_library.h"
#include "framework/search/pesquisa_global.h"

#include <data/data.h>
#include <hostdb/hostdb.h>
#include <ui/guard.h>
#include <ui/services.h>

namespace pm = payables::modalidade;
using pm::Construtor;

// The bank must have an entry in kContas, because the pointer is used without a test. The click
// handlers may keep that pointer, since the table is static. The widgets take their names from the
// same table that AjustaLeiauteContasTributos uses to lock them.
void TF_Titulo_Pagar_Detalhe_Modalidade::montaContasTributos(QWidget* pai, QVBoxLayout* v, int banco) {
    const pm::ControlesContas* c = pm::ControlesContasDoBanco(banco);
    Construtor k{DS_Modalidade};
    TRadioGroup* leiaute = Construtor::leiauteCodBarra(pai, QLatin1String(c->leiaute), QString::fromUtf8(" Tipo Lay-Out "));
    leiaute->setMaximumWidth(320);
    v->addWidget(leiaute);
    // The bank number in the name, as in "pnlCodBarraContas33", keeps the pages apart for
    // findChild, which searches the whole form.
    TPanel* cb = k.painel(pai, "pnlCodBarraContas" + QString::number(banco));
    k.campo(cb, "lblCodBarraContas" + QString::number(banco), QString::fromUtf8("Código de Barras"),
            k.edit(cb, QLatin1String(c->codigoBarra), "CODIGO_BARRA_BOLETO", 360));
    TSpeedButton* limpaCodigo = k.busca(cb, QLatin1String(c->limpaCodigo));
    limpaCodigo->setCaption("X");
    Construtor::linhaDe(cb)->addWidget(limpaCodigo);
    Construtor::fim(cb);
    v->addWidget(cb);
    // The clear buttons empty the code, or the typeable line, of a row being edited.
    limpaCodigo->OnClick = [this, c](QObject*) {
        // Outside edit or insert the column is left alone, but the focus still moves to the bar
        // code.
        if (editando()) MainTable->FieldByName("CODIGO_BARRA_BOLETO")->Clear();
        if (auto* e = findChild<TDBEdit*>(QLatin1String(c->codigoBarra)); e && e->isVisible()) e->setFocus();
    };
    TPanel* ld = k.painel(pai, "pnlLinhaDigitavelContas" + QString::number(banco));
    ld->layout()->addWidget(k.rotulo(ld, "lblLinhaDigitavelContas" + QString::number(banco), QString::fromUtf8("Linha Digitável")));
    // Index 0 binds to LINHA_DIGITAVEL_BLOCO1 and index 3 to LINHA_DIGITAVEL_BLOCO4, in the order
    // of the names in the table.
    for (int i = 0; i < 4; ++i)
        ld->layout()->addWidget(k.edit(ld, QLatin1String(c->linha[i]),
                                       QByteArray("LINHA_DIGITAVEL_BLOCO" + QByteArray::number(i + 1)).constData(), 110));
    TSpeedButton* limpaLinha = k.busca(ld, QLatin1String(c->limpaLinha));
    limpaLinha->setCaption("X");
    ld->layout()->addWidget(limpaLinha);
    limpaLinha->OnClick = [this](QObject*) {
        if (!editando()) return;
        // The whole line is stored in a fifth column, so it is cleared with the blocks; otherwise
        // the old line would outlive them.
        for (const char* col : {"LINHA_DIGITAVEL_BLOCO1", "LINHA_DIGITAVEL_BLOCO2", "LINHA_DIGITAVEL_BLOCO3",
                                "LINHA_DIGITAVEL_BLOCO4", "LINHA_DIGITAVEL_BOLETO"})
            MainTable->FieldByName(col)->Clear();
    };
    Construtor::fim(ld);
    v->addWidget(ld);
    TPanel* dv = k.painel(pai, "pnlVencimentoContas" + QString::number(banco));
    k.campo(dv, "lblVencimentoContas" + QString::number(banco), "Vencimento",
            k.edit(dv, QLatin1String(c->vencimento), "DATA_VENCIMENTO_BOLETO", 90));
    k.campo(dv, "lblPagamentoContas" + QString::number(banco), "Pagamento",
            k.edit(dv, "dbPagamentoContas" + QString::number(banco), "DATA_PAGAMENTO_BOLETO", 90));
    k.campo(dv, "lblValorContas" + QString::number(banco), "Valor", k.edit(dv, QLatin1String(c->valor), "VALOR", 110));
    Construtor::fim(dv);
    v->addWidget(dv);
    // The box has a different name on each of the three pages, and ligaTributos finds it by that
    // name. Other banks get no box.
    const char* fgts = banco == 41 ? "cxDBCheckBox2" : banco == 637 ? "cxDBCheckBox1" : banco == 756 ? "CkBPgtoFGTSSicoob" : nullptr;
    if (fgts) {
        auto* ck = new TDBCheckBox(pai, "Pagamento de FGTS");
        ck->setObjectName(QLatin1String(fgts));
        ck->setDataSource(DS_Modalidade);
        ck->setDataField("PAGAMENTO_FGTS");
        ck->ValueChecked = "1";
        ck->ValueUnchecked = "0";
        v->addWidget(ck);
    }
    v->addStretch(1);
}

// Runs after monta, because it finds the widgets by name. A widget that is not on the form is
// skipped, so a misspelt name shows up as a dead control and not as an error.
void TF_Titulo_Pagar_Detalhe_Modalidade::ligaTributos() {
    // The bills pages' entry mode.
    for (int banco : {33, 41, 237, 637, 756})
        if (const pm::ControlesContas* c = pm::ControlesContasDoBanco(banco))
            if (auto* g = findChild<TRadioGroup*>(QLatin1String(c->leiaute)))
                g->OnClick = [this, g](QObject*) { AjustaLeiauteContasTributos(g->ItemIndex() == 1 ? "L" : "B"); };
    // The INSS payment codes.
    for (int banco : {41, 637, 756, 341, 237, 399}) {
        // Used without a test: the six banks of this loop are the six entries of kInss.
        const pm::ControlesInss* c = pm::ControlesInssDoBanco(banco);
        auto* e = findChild<TDBEdit*>(QLatin1String(c->edit));
        auto* b = findChild<TSpeedButton*>(QLatin1String(c->botao));
        if (!e || !b) continue;
        e->OnExit = [this](QObject* s) { CodigoPagamentoInssExit(s); };
        // F3 acts as a click on the look-up button. The enabled and visible tests keep the key
        // from getting past a locked or hidden button.
        e->OnKeyDown = [b](QObject*, int& key, Qt::KeyboardModifiers) {
            if (key == Qt::Key_F3 && b->isEnabled() && b->isVisible()) b->Click();
        };
        b->OnClick = [this](QObject* s) { CodigoPagamentoInssClick(s); };
    }
    // Unibanco's GPS codes.
    const std::pair<const char*, const char*> gps[] = {{"dbeCodReceitaUnb", "psqCodPagGPSUnb"}, {"dbeTipoDocUnb", "psqTipoDocUnb"}};
    for (const auto& [edit, botao] : gps) {
        auto* e = findChild<TDBEdit*>(edit);
        auto* b = findChild<TSpeedButton*>(botao);
        if (!e || !b) continue;
        e->OnKeyDown = [b](QObject*, int& key, Qt::KeyboardModifiers) {
            if (key == Qt::Key_F3 && b->isVisible()) b->Click();
        };
    }
    if (auto* b = findChild<TSpeedButton*>("psqCodPagGPSUnb")) b->OnClick = [this](QObject* s) { psqCodPagGPSUnbClick(s); };
    if (auto* b = findChild<TSpeedButton*>("psqTipoDocUnb")) b->OnClick = [this](QObject* s) { psqTipoDocUnbClick(s); };
    // "Pagamento de FGTS".
    for (const char* n : {"CkBPgtoFGTSSicoob", "cxDBCheckBox1", "cxDBCheckBox2", "ckPagFGTSReal", "ckPagFGTSBB"})
        if (auto* ck = findChild<TDBCheckBox*>(n)) ck->OnClick = [this](QObject* s) { PagamentoFgtsChange(s); };
}

// The pm:: prefix picks the free function; without it the method would call itself by name. With
// no title the issue date is invalid, and the rule then skips its date comparison.
bool TF_Titulo_Pagar_Detalhe_Modalidade::VencimentoNoCodigoBarras(const QString& codigo) const {
    return pm::VencimentoNoCodigoBarras(codigo, titulo("DATA_EMISSAO").toDate());
}

// Reads the bank and bar code from the row, so the row must be up to date before the call. aplica
// also calls this method when a rule asks for it through rotinaContas, always after the rule's
// values are written.
void TF_Titulo_Pagar_Detalhe_Modalidade::AjustaLeiauteContasTributos(const QString& modo) {
    if (!MainTable || !MainTable->Active()) return;
    const int banco = MainTable->FieldByName("CODIGO_BANCO_MODALIDADE")->AsInteger();
    aplica(pm::AjustaLeiauteContasTributos(banco, modo,
                                           VencimentoNoCodigoBarras(MainTable->FieldByName("CODIGO_BARRA_BOLETO")->AsString())));
}

void TF_Titulo_Pagar_Detalhe_Modalidade::CodigoPagamentoInssExit(QObject* Sender) {
    if (!MainTable || !MainTable->Active()) return;
    TField* codigo = MainTable->FieldByName("CODIGO_PARAMETRO_PAG_INSS");
    if (codigo->IsNull() || codigo->AsInteger() == 0) return;
    // The bank is needed just to decide on the message. With no sender, or an unknown one, c stays
    // null and the message is shown.
    const pm::ControlesInss* c = Sender ? pm::ControlesInssDoEdit(Sender->objectName()) : nullptr;
    // A failing check changes nothing and says nothing; the code stays as typed.
    try {
        const auto p = pm::BuscaParametroInss(*DataModule_Library->Database1->Handle(), codigo->AsInteger());
        if (p) {
            // The id and the description describe the same code, so they are set together here and
            // cleared together when the code is not found.
            MainTable->FieldByName("ID_PARAMETRO_PAGAMENTO_INSS")->setValue(p->id);
            MainTable->FieldByName("DESCRICAO_PARAMETRO_PAG_INSS")->setValue(p->descricao);
            return;
        }
        // HSBC's code says nothing when it is not found.
        if (!c || c->banco != 399)
            MessageDlg(QString::fromUtf8("Atenção! \rCódigo de Pagamento não localizado!"), mtError, mbOK);
        MainTable->FieldByName("ID_PARAMETRO_PAGAMENTO_INSS")->Clear();
        MainTable->FieldByName("DESCRICAO_PARAMETRO_PAG_INSS")->Clear();
    } catch (const std::exception&) {
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::CodigoPagamentoInssClick(QObject* Sender) {
    const pm::ControlesInss* c = nullptr;
    // The button's name identifies the bank. The six numbers all have an entry in kInss, which
    // makes the direct use of the pointer valid.
    for (int banco : {41, 637, 756, 341, 237, 399})
        if (Sender && Sender->objectName() == QLatin1String(pm::ControlesInssDoBanco(banco)->botao))
            c = pm::ControlesInssDoBanco(banco);
    if (!c) return;
    auto* e = findChild<TDBEdit*>(QLatin1String(c->edit));
    if (e && e->isVisible()) e->setFocus();
    F_PesquisaGlobal->Query->SQL().setText(
        QString::fromUtf8("SELECT CODIGO \"Código\", SUBSTR(DESCRICAO, 1, 250) \"Descrição\" "
                          "FROM KARVO_RH.PARAMETRO_PAGAMENTO_INSS WHERE UPPER(DESCRICAO) LIKE UPPER(:WordSearch)"));
    // ResultField counts from 1, so the look-up returns CODIGO, the first column of the SELECT.
    F_PesquisaGlobal->ResultField = 1;
    F_PesquisaGlobal->WordSearch = true;
    const QVariant v = F_PesquisaGlobal->Open();
    // A null result means nothing was chosen. The edit state is tested after the dialog, just
    // before the write.
    if (v.isNull() || !editando()) return;
    MainTable->FieldByName("CODIGO_PARAMETRO_PAG_INSS")->setValue(v.toLongLong());
    // Reuses the exit routine to fill the id and description, since writing the field does not by
    // itself look them up.
    CodigoPagamentoInssExit(e);
}

namespace {

// The GPS code list of the Unibanco tax page: the chosen row's column into the row.
void escolheGps(TF_Titulo_Pagar_Detalhe_Modalidade& f, const char* edit, int coluna, const char* campo) {
    // Both GPS look-ups share one list and differ in the column they take. In the row 2100,
    // "Empresas em Geral CNPJ", 3, column 1 gives the code and column 3 the document type.
    if (auto* e = f.findChild<TDBEdit*>(edit); e && e->isVisible()) e->setFocus();
    F_PesquisaGlobal->Query->SQL().setText(f.SQL_TipoDocUnb);
    F_PesquisaGlobal->ResultField = coluna;
    // The list's SQL has no :WordSearch parameter, unlike the INSS and bank searches.
    F_PesquisaGlobal->WordSearch = false;
    const QVariant v = F_PesquisaGlobal->Open();
    TQuery* q = f.MainTable;
    if (!v.isNull() && q && (q->State() == dsEdit || q->State() == dsInsert)) q->FieldByName(campo)->setValue(v.toString());
}

}  // namespace

void TF_Titulo_Pagar_Detalhe_Modalidade::psqCodPagGPSUnbClick(QObject*) {
    escolheGps(*this, "dbeCodReceitaUnb", 1, "CODIGO_RECEITA_TRIBUTO");
}

void TF_Titulo_Pagar_Detalhe_Modalidade::psqTipoDocUnbClick(QObject*) { escolheGps(*this, "dbeTipoDocUnb", 3, "TIPO_DOCUMENTO"); }

// The order matters: the box's value goes to the row, then the contributor type that depends on
// it, and last the display, which reads PAGAMENTO_FGTS back from the row.
void TF_Titulo_Pagar_Detalhe_Modalidade::PagamentoFgtsChange(QObject* Sender) {
    if (!editando()) return;
    // The box's choice reaches the row now, so the display follows it.
    if (auto* ck = qobject_cast<TDBCheckBox*>(Sender)) {
        const int marcado = ck->isChecked() ? 1 : 0;
        TField* f = MainTable->FieldByName("PAGAMENTO_FGTS");
        // Null counts as different, so an unticked box turns null into 0, while an equal value is
        // not written again.
        if (f->IsNull() || f->AsInteger() != marcado) f->setValue(marcado);
    }
    // Just a row being inserted gets this contributor type; an existing row keeps the one it has.
    if (MainTable->State() == dsInsert && MainTable->FieldByName("PAGAMENTO_FGTS")->AsInteger() == 1)
        MainTable->FieldByName("TIPO_CONTRIBUINTE")->setValue("2");
    AtualizaTelaModalidade();
}
