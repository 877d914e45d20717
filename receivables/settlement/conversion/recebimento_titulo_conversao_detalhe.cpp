/*
 * Builds the edit form for one destination title and keeps its descriptive texts in step with the
 * codes typed. Every bound control works on the conversion dialog's destination query, so the form
 * holds no copy of the row. A code arrives by typing or from a search, and both ways end in the
 * same exit handler, which looks up the matching name. Some handlers write that name into the row
 * and need it in edit or insert; others only set a label and work in any state. Showing the form
 * runs most of these handlers once, so the texts match the current row before the user touches
 * anything.
 */
#include "receivables/settlement/conversion/recebimento_titulo_conversao_detalhe.h"

#include "receivables/settlement/conversion/recebimento_titulo_conversao.h"

#include "framework/forms/layout_helpers.h"
#include "framework/forms/list_screen.h"
#include "framework/routines/u_karvo_lookups.h"
#include "framework/search/pesquisa_global.h"

#include <data/data.h>
#include <ui/controls.h>
#include <ui/dbcontrols.h>

#include <QGridLayout>

namespace {

// Guards the handlers that write fields, since a dataset takes field values only while a row is
// being edited or inserted. A null dataset counts as not editing.
bool editando(const TDataSet* d) { return d && (d->State() == dsEdit || d->State() == dsInsert); }
// Reads the global dialog pointer on each call, so the conversion dialog must exist whenever a
// handler of this form runs.
TQuery* destino() { return F_Recebimento_Titulo_Conversao->Q_Titulo_Destino; }

}  // namespace

// The conversion dialog and its DS_Titulo_Destino must already be created, because the data source
// is taken from them here and handed to every bound control. The body is laid out first and the
// events are hooked afterwards, once all the controls they capture exist.
TF_Recebimento_Titulo_Conversao_Detalhe::TF_Recebimento_Titulo_Conversao_Detalhe(QWidget* owner) : TF_DetailGrid2(owner) {
    setObjectName("F_Recebimento_Titulo_Conversao_Detalhe");
    setCaption("Detalhes Recebimento");
    TDataSource* ds = F_Recebimento_Titulo_Conversao->DS_Titulo_Destino;
    auto* corpo = new QWidget(this);
    auto* g = new QGridLayout(corpo);
    g->setContentsMargins(10, 10, 10, 10);
    g->setHorizontalSpacing(6);
    // Besides blocking typing, this takes the control out of the Tab order, so the user moves from
    // code to code. The text still changes when a handler writes the bound field.
    auto somenteLeitura = [](TDBEdit* e) {
        e->setReadOnly(true);
        e->setColor(clBtnFace);
        e->setFocusPolicy(Qt::NoFocus);
        return e;
    };
    auto botao = [&](const char* nome) {
        auto* b = new TSpeedButton(corpo, "...");
        b->setObjectName(nome);
        b->setFixedWidth(24);
        return b;
    };
    auto data = [&](const char* nome, const char* campo) {
        auto* d = new TDBDateEdit(corpo);
        d->setObjectName(nome);
        d->setDataSource(ds);
        d->setDataField(campo);
        d->setFixedWidth(120);
        return d;
    };
    // Current grid row. Each row's last widget advances it with r++, so the order of the addWidget
    // calls matters: the local company's label, edit and button go to row 0, its name also goes to
    // row 0, and the next row starts at 1. Columns 0, 1 and 2 hold label, edit and button, and the
    // name spans 3 to 5.
    int r = 0;
    DBEdit11 = fw::dbEdit(corpo, "DBEdit11", ds, "CODIGO_EMPRESA_LOCAL", 60);
    g->addWidget(fw::label(corpo, "Label_Local", "Local"), r, 0);
    g->addWidget(DBEdit11, r, 1);
    b_Local = botao("b_Local");
    g->addWidget(b_Local, r, 2);
    g->addWidget(somenteLeitura(fw::dbEdit(corpo, "DBEdit_RazaoLocal", ds, "RAZAO_SOCIAL_EMPRESA_ORIGEM", 0)), r++, 3, 1, 3);
    DBEdit30 = fw::dbEdit(corpo, "DBEdit30", ds, "CODIGO_EMPRESA", 60);
    // A plain label instead of a bound edit: DBEdit30Exit fills it directly, so it can be
    // refreshed even when the row is not being edited. Label30 and Label36 work the same way.
    Label42 = fw::label(corpo, "Label42", "");
    g->addWidget(fw::label(corpo, "Label_Empresa", "Empresa"), r, 0);
    g->addWidget(DBEdit30, r, 1);
    b_empresa = botao("b_empresa");
    g->addWidget(b_empresa, r, 2);
    g->addWidget(Label42, r++, 3, 1, 3);
    DBEdit_Numero = fw::dbEdit(corpo, "DBEdit_Numero", ds, "NUMERO_TITULO", 140);
    g->addWidget(fw::label(corpo, "Label_Numero", "Número"), r, 0);
    g->addWidget(DBEdit_Numero, r++, 1, 1, 2);
    DBEdit_Cliente = somenteLeitura(fw::dbEdit(corpo, "DBEdit_Cliente", ds, "CODIGO_CLIENTE", 80));
    Label30 = fw::label(corpo, "Label30", "");
    g->addWidget(fw::label(corpo, "Label_Cliente", "Cliente"), r, 0);
    g->addWidget(DBEdit_Cliente, r, 1);
    g->addWidget(Label30, r++, 3, 1, 3);
    // Provisional caption; FormShow replaces it according to plano_contas_unificado.
    Label4 = fw::label(corpo, "Label4", "Empenho");
    DBEdit3 = fw::dbEdit(corpo, "DBEdit3", ds, "CODIGO_EMPENHO", 80);
    b_empenho = botao("b_empenho");
    g->addWidget(Label4, r, 0);
    g->addWidget(DBEdit3, r, 1);
    g->addWidget(b_empenho, r, 2);
    g->addWidget(somenteLeitura(fw::dbEdit(corpo, "DBEdit_DescricaoEmpenho", ds, "DESCRICAO_EMPENHO", 0)), r++, 3, 1, 3);
    DBEdit12 = fw::dbEdit(corpo, "DBEdit12", ds, "CODIGO_ESPECIE", 60);
    B_Especie = botao("B_Especie");
    g->addWidget(fw::label(corpo, "Label_Especie", "Espécie"), r, 0);
    g->addWidget(DBEdit12, r, 1);
    g->addWidget(B_Especie, r, 2);
    g->addWidget(somenteLeitura(fw::dbEdit(corpo, "DBEdit_DescricaoEspecie", ds, "DESCRICAO_ESPECIE_TITULO", 0)), r++, 3, 1, 3);
    DBEdit16 = fw::dbEdit(corpo, "DBEdit16", ds, "CODIGO_REPRESENTANTE", 60);
    g->addWidget(fw::label(corpo, "Label_Representante", "Representante"), r, 0);
    g->addWidget(DBEdit16, r, 1);
    b_representante = botao("b_representante");
    g->addWidget(b_representante, r, 2);
    g->addWidget(somenteLeitura(fw::dbEdit(corpo, "DBEdit_RazaoRepresentante", ds, "RAZAO_SOCIAL_REPRESENTANTE", 0)), r++, 3, 1, 3);
    DBEdit8 = fw::dbEdit(corpo, "DBEdit8", ds, "ID_ESPECIE_COBRANCA", 60);
    g->addWidget(fw::label(corpo, "Label_EspecieCobranca", "Espécie Cobrança"), r, 0);
    g->addWidget(DBEdit8, r, 1);
    b_Especie_Cobranca = botao("b_Especie_Cobranca");
    g->addWidget(b_Especie_Cobranca, r, 2);
    g->addWidget(somenteLeitura(fw::dbEdit(corpo, "DBEdit_DescricaoCobranca", ds, "DESCRICAO_ESPECIE_COBRANCA", 0)), r++, 3, 1, 3);
    DBEdit27 = fw::dbEdit(corpo, "DBEdit27", ds, "CODIGO_BANCO", 60);
    Label36 = fw::label(corpo, "Label36", "");
    g->addWidget(fw::label(corpo, "Label_Banco", "Banco"), r, 0);
    g->addWidget(DBEdit27, r, 1);
    b_banco = botao("b_banco");
    g->addWidget(b_banco, r, 2);
    g->addWidget(Label36, r++, 3, 1, 3);
    DBEdit13 = fw::dbEdit(corpo, "DBEdit13", ds, "CODIGO_INDICE", 60);
    g->addWidget(fw::label(corpo, "Label_Indice", "Moeda"), r, 0);
    g->addWidget(DBEdit13, r, 1);
    b_indice = botao("b_indice");
    g->addWidget(b_indice, r, 2);
    g->addWidget(somenteLeitura(fw::dbEdit(corpo, "DBEdit_DescricaoIndice", ds, "DESCRICAO_INDICE", 0)), r++, 3, 1, 3);
    DBDateEdit_Emissao = data("DBDateEdit_Emissao", "DATA_EMISSAO");
    DBDateEdit_VencimentoOriginal = data("DBDateEdit_VencimentoOriginal", "DATA_VENCIMENTO_ORIGINAL");
    DBDateEdit_Vencimento = data("DBDateEdit_Vencimento", "DATA_VENCIMENTO");
    DBDateEdit_Desconto = data("DBDateEdit_Desconto", "DATA_DESCONTO");
    g->addWidget(fw::label(corpo, "Label_Emissao", "Emissão"), r, 0);
    g->addWidget(DBDateEdit_Emissao, r, 1, 1, 2);
    g->addWidget(fw::label(corpo, "Label_VencOriginal", "Venc. Original"), r, 3, Qt::AlignRight);
    g->addWidget(DBDateEdit_VencimentoOriginal, r++, 4);
    g->addWidget(fw::label(corpo, "Label_Vencimento", "Vencimento"), r, 0);
    g->addWidget(DBDateEdit_Vencimento, r, 1, 1, 2);
    g->addWidget(fw::label(corpo, "Label_DataDesconto", "Data Desconto"), r, 3, Qt::AlignRight);
    g->addWidget(DBDateEdit_Desconto, r++, 4);
    DBEdit_Valor = fw::dbEdit(corpo, "DBEdit_Valor", ds, "VALOR", 110);
    DBEdit_Multa = fw::dbEdit(corpo, "DBEdit_Multa", ds, "MULTA", 110);
    DBEdit_Mora = fw::dbEdit(corpo, "DBEdit_Mora", ds, "MORA_DIARIA", 110);
    DBEdit_Desconto = fw::dbEdit(corpo, "DBEdit_Desconto", ds, "DESCONTO", 110);
    DBEdit_Despesas = fw::dbEdit(corpo, "DBEdit_Despesas", ds, "DESPESAS", 110);
    DBEdit_NumeroBanco = fw::dbEdit(corpo, "DBEdit_NumeroBanco", ds, "NUMERO_TITULO_BANCO", 140);
    g->addWidget(fw::label(corpo, "Label_Valor", "Valor"), r, 0);
    g->addWidget(DBEdit_Valor, r, 1, 1, 2);
    g->addWidget(fw::label(corpo, "Label_Multa", "Multa"), r, 3, Qt::AlignRight);
    g->addWidget(DBEdit_Multa, r++, 4);
    g->addWidget(fw::label(corpo, "Label_Mora", "Mora Diária"), r, 0);
    g->addWidget(DBEdit_Mora, r, 1, 1, 2);
    g->addWidget(fw::label(corpo, "Label_Desconto", "Desconto"), r, 3, Qt::AlignRight);
    g->addWidget(DBEdit_Desconto, r++, 4);
    g->addWidget(fw::label(corpo, "Label_Despesas", "Despesas"), r, 0);
    g->addWidget(DBEdit_Despesas, r, 1, 1, 2);
    g->addWidget(fw::label(corpo, "Label_NumeroBanco", "Nº Banco"), r, 3, Qt::AlignRight);
    g->addWidget(DBEdit_NumeroBanco, r++, 4);
    DBMemo_Observacao = new TDBMemo(corpo);
    DBMemo_Observacao->setObjectName("DBMemo_Observacao");
    DBMemo_Observacao->setDataSource(ds);
    DBMemo_Observacao->setDataField("OBSERVACAO");
    DBMemo_Observacao->setFixedHeight(54);
    g->addWidget(fw::label(corpo, "Label_Observacao", "Observação"), r, 0, Qt::AlignTop);
    g->addWidget(DBMemo_Observacao, r++, 1, 1, 5);
    // Only column 5 stretches, so extra width goes to the names and the memo while the code
    // columns keep their size.
    g->setColumnStretch(5, 1);
    fw::layoutOf(this)->addWidget(corpo, 1);
    resize(640, 560);
    FirstTabField = DBEdit11;

    DBEdit12->OnExit = [this](QObject* s) { DBEdit12Exit(s); };
    DBEdit3->OnExit = [this](QObject* s) { DBEdit3Exit(s); };
    DBEdit30->OnExit = [this](QObject* s) { DBEdit30Exit(s); };
    DBEdit27->OnExit = [this](QObject* s) { DBEdit27Exit(s); };
    DBDateEdit_VencimentoOriginal->OnExit = [this](QObject* s) { VencimentoOriginalExit(s); };
    DBEdit11->OnExit = [this](QObject* s) { DBEdit11Exit(s); };
    DBEdit16->OnExit = [this](QObject* s) { DBEdit16Exit(s); };
    DBEdit8->OnExit = [this](QObject* s) { DBEdit8Exit(s); };
    DBEdit13->OnExit = [this](QObject* s) { DBEdit13Exit(s); };
    // Undoes the disabling done by the discount date's own OnEnter, so a user who comes back to
    // type a discount can reach the date again.
    DBEdit_Desconto->OnEnter = [this](QObject*) { DBDateEdit_Desconto->setEnabled(true); };
    // A discount date is kept only alongside a discount. With DESCONTO at 0, entering the date
    // clears it, disables the control and moves on to the expenses; with DESCONTO at 50 the
    // handler returns at once and the date can be typed.
    DBDateEdit_Desconto->OnEnter = [this](QObject*) {
        TQuery* d = destino();
        if (!editando(d) || d->FieldByName("DESCONTO")->AsFloat() != 0) return;
        d->FieldByName("DATA_DESCONTO")->Clear();
        DBDateEdit_Desconto->setEnabled(false);
        DBEdit_Despesas->setFocus();
    };
    // The look-ups: the chosen code goes into the field and its exit runs.
    struct Pesquisa {
        // Button that opens the search; F3 in the edit clicks it too.
        TSpeedButton* b;
        TDBEdit* e;
        const char* campo;
        const char* sql;
        // Position, counted from 1, of the code in the SELECT list. It is 1 for the collection
        // kind, whose query lists the code first, and 2 for the others, which list the name first.
        // Reordering a query's columns means changing this as well.
        int coluna;
        // True exactly for the queries that contain :wordsearch; the title kind and currency
        // queries have no such parameter and pass false.
        bool palavra;
        // Exit handler to run after a choice, held as a member pointer so that one loop can serve
        // all the look-ups.
        void (TF_Recebimento_Titulo_Conversao_Detalhe::*saida)(QObject*);
    };
    const Pesquisa pesquisas[] = {
        {b_Local, DBEdit11, "CODIGO_EMPRESA_LOCAL",
         "SELECT /*PRG #4064*/ Razao_Social \"Empresa\", Codigo_Empresa \"Código\" FROM KARVO_FIS.Empresa "
         " WHERE Razao_Social like :wordsearch AND KARVO.PERMISSAO_EMPRESA(Codigo_Empresa) = 1",
         2, true, &TF_Recebimento_Titulo_Conversao_Detalhe::DBEdit11Exit},
        {b_empresa, DBEdit30, "CODIGO_EMPRESA",
         "SELECT /*PRG #4064*/ Razao_Social \"Empresa\", Codigo_Empresa \"Código\" FROM KARVO_FIS.Empresa "
         " WHERE Razao_Social like :wordsearch AND KARVO.PERMISSAO_EMPRESA(Codigo_Empresa) = 1",
         2, true, &TF_Recebimento_Titulo_Conversao_Detalhe::DBEdit30Exit},
        {B_Especie, DBEdit12, "CODIGO_ESPECIE",
         "SELECT /*PRG #4064*/ Descricao \"Descrição\", Codigo_Especie \"Código\" FROM KARVO_FIN.ESPECIE_TITULO "
         " ORDER BY Descricao",
         2, false, &TF_Recebimento_Titulo_Conversao_Detalhe::DBEdit12Exit},
        {b_representante, DBEdit16, "CODIGO_REPRESENTANTE",
         "SELECT /*PRG #4064*/ Razao_Social \"Razão Social\", Codigo_Representante \"Código\" FROM KARVO_FIN.Representante "
         " WHERE Razao_Social like :wordsearch",
         2, true, &TF_Recebimento_Titulo_Conversao_Detalhe::DBEdit16Exit},
        {b_Especie_Cobranca, DBEdit8, "ID_ESPECIE_COBRANCA",
         "SELECT /*PRG #4064*/ Id_Especie_Cobranca \"Código\", Descricao \"Descrição\" FROM KARVO_FIN.ESPECIE_COBRANCA "
         " WHERE Descricao like :wordsearch",
         1, true, &TF_Recebimento_Titulo_Conversao_Detalhe::DBEdit8Exit},
        {b_banco, DBEdit27, "CODIGO_BANCO",
         "SELECT /*PRG #4064*/ Nome \"Nome\", Codigo_Banco \"Código\" FROM KARVO_FIN.Banco WHERE Nome like :wordsearch",
         2, true, &TF_Recebimento_Titulo_Conversao_Detalhe::DBEdit27Exit},
        {b_indice, DBEdit13, "CODIGO_INDICE",
         "SELECT /*PRG #4064*/ Descricao \"Descricao\", Codigo_Indice \"Código\" FROM KARVO_FIN.Indice",
         2, false, &TF_Recebimento_Titulo_Conversao_Detalhe::DBEdit13Exit},
    };
    for (const Pesquisa& p : pesquisas) {
        // The entry is captured by value because the table is local to the constructor and is gone
        // by the time the button is clicked.
        p.b->OnClick = [this, p](QObject*) {
            F_PesquisaGlobal->Query->SQL().setText(QString::fromUtf8(p.sql));
            F_PesquisaGlobal->ResultField = p.coluna;
            F_PesquisaGlobal->WordSearch = p.palavra;
            const QVariant v = F_PesquisaGlobal->Open();
            // A null result leaves the row untouched, and so does a choice made while the row is
            // only being browsed.
            if (v.isNull() || !editando(destino())) return;
            // The code is written before the handler runs, because the handler reads it back from
            // the field to find the name. The call is explicit since setting a field from code
            // does not make the edit lose focus.
            destino()->FieldByName(p.campo)->setValue(v);
            (this->*p.saida)(p.e);
        };
        // A copy of the pointer, so the key handler does not depend on the loop's entry after the
        // constructor ends.
        TSpeedButton* b = p.b;
        p.e->OnKeyDown = [b](QObject*, int& Key, Qt::KeyboardModifiers) {
            // The enabled test keeps F3 from opening a search whose button has been switched off.
            if (Key == Qt::Key_F3 && b->isEnabled()) b->Click();
        };
    }
    // Kept out of the table because its SQL depends on plano_contas_unificado, which FormShow
    // loads after construction; the text is therefore put together at each click.
    b_empenho->OnClick = [this](QObject*) {
        QString sql = QString::fromUtf8(
            "SELECT /*PRG #4064*/ E.Descricao \"Descrição\", E.Codigo_Empenho \"Código\" FROM KARVO_GER.Empenho E, "
            "       KARVO_GER.grupo_empenho G WHERE E.codigo_grupo_empenho = G.codigo_grupo_empenho "
            "   AND G.tipo IN ('R', 'I') AND E.Descricao like :wordsearch ");
        // With the setting at 1, a cost item is listed only if an account carries its code as
        // text, for example item 3101 and account '3101'. That account must belong to the title's
        // company, or to a company that has it as a branch, and must have no child accounts.
        if (plano_contas_unificado == 1)
            sql += QStringLiteral(" AND EXISTS (SELECT 1 FROM KARVO_FIS.CONTA_CONTABIL C WHERE C.CONTA = TO_CHAR(E.Codigo_Empenho) "
                                  "   AND (C.CODIGO_EMPRESA = :EMPRESA OR C.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA "
                                  "        FROM KARVO_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = :EMPRESA)) "
                                  "   AND KARVO_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL) = 0) ");
        // Added last because the optional condition above has to stay inside the WHERE clause.
        sql += QStringLiteral(" ORDER BY E.Codigo_Empenho");
        F_PesquisaGlobal->Query->SQL().setText(sql);
        // The parameter exists only when the extra condition was appended, and it can be bound
        // only after the SQL text is set, hence the same test again.
        if (plano_contas_unificado == 1)
            F_PesquisaGlobal->Query->ParamByName("EMPRESA")->setValue(destino()->FieldByName("CODIGO_EMPRESA")->Value());
        F_PesquisaGlobal->ResultField = 2;
        F_PesquisaGlobal->WordSearch = true;
        const QVariant v = F_PesquisaGlobal->Open();
        if (v.isNull() || !editando(destino())) return;
        destino()->FieldByName("CODIGO_EMPENHO")->setValue(v);
        DBEdit3Exit(DBEdit3);
    };
    DBEdit3->OnKeyDown = [this](QObject*, int& Key, Qt::KeyboardModifiers) {
        if (Key == Qt::Key_F3 && b_empenho->isEnabled()) b_empenho->Click();
    };
}

// Brings the captions, names and masks in line with the current row. The base class runs first,
// then the setting is read, then the exit handlers are called as if the user had left each field.
void TF_Recebimento_Titulo_Conversao_Detalhe::FormShow(QObject* Sender) {
    FirstTabField = DBEdit11;
    TF_DetailGrid2::FormShow(Sender);
    TQuery* d = destino();
    Label30->setCaption(
        BuscaCampo("KARVO_FIN.Cliente", "razao_social", "codigo_cliente", {}, d->FieldByName("CODIGO_CLIENTE")->Value()).toString());
    plano_contas_unificado = RetornaConfiguracao("plano_contas_unificado").toInt();
    // Any non-zero setting changes the caption, while the account filter in the search applies
    // only to the value 1.
    Label4->setCaption(plano_contas_unificado != 0 ? QString::fromUtf8("Conta Contábil") : QStringLiteral("Empenho"));
    // This handler and the bank's only set labels, so they run whether or not the row is being
    // edited.
    DBEdit30Exit(DBEdit30);
    DBEdit27Exit(DBEdit27);
    // These four write names into the row, so they are worth calling only in edit or insert.
    if (editando(d)) {
        DBEdit3Exit(DBEdit3);
        DBEdit11Exit(DBEdit11);
        DBEdit16Exit(DBEdit16);
        DBEdit8Exit(DBEdit8);
    }
    // Outside the test above because the currency's mask is needed for display in any state; the
    // handler itself checks the state before writing the name.
    DBEdit13Exit(DBEdit13);
    // VencimentoOriginalExit may have disabled this control during an earlier insert, and the
    // state would otherwise carry over to the next title shown.
    DBDateEdit_Vencimento->setEnabled(true);
}

// Looks the name up by the code in the field, not by the edit's text, and stores it in the row,
// where the read-only edit beside the code shows it.
void TF_Recebimento_Titulo_Conversao_Detalhe::DBEdit12Exit(QObject*) {
    TQuery* d = destino();
    if (!editando(d)) return;
    d->FieldByName("DESCRICAO_ESPECIE_TITULO")
        ->setValue(BuscaCampo("KARVO_FIN.ESPECIE_TITULO", "Descricao", "Codigo_Especie", {}, d->FieldByName("CODIGO_ESPECIE")->Value()));
}

void TF_Recebimento_Titulo_Conversao_Detalhe::DBEdit3Exit(QObject*) {
    TQuery* d = destino();
    // A blank edit ends here, so no query is sent without a code.
    if (!editando(d) || DBEdit3->Text().trimmed().isEmpty()) return;
    d->FieldByName("DESCRICAO_EMPENHO")
        ->setValue(BuscaCampo("KARVO_GER.Empenho", "Descricao", "Codigo_Empenho", {}, d->FieldByName("CODIGO_EMPENHO")->Value()));
}

// Needs no edit state, as the result goes to a label and not to the row; FormShow relies on that.
void TF_Recebimento_Titulo_Conversao_Detalhe::DBEdit30Exit(QObject*) {
    Label42->setCaption(
        BuscaCampo("KARVO_FIS.Empresa", "Razao_Social", "codigo_empresa", {}, destino()->FieldByName("CODIGO_EMPRESA")->Value()).toString());
}

void TF_Recebimento_Titulo_Conversao_Detalhe::DBEdit27Exit(QObject*) {
    // Clears the label so that the bank of a previous title does not stay beside an empty code.
    if (DBEdit27->Text().trimmed().isEmpty()) {
        Label36->setCaption({});
        return;
    }
    Label36->setCaption(BuscaCampo("KARVO_FIN.Banco", "Nome", "codigo_banco", {}, destino()->FieldByName("CODIGO_BANCO")->Value()).toString());
}

void TF_Recebimento_Titulo_Conversao_Detalhe::VencimentoOriginalExit(QObject*) {
    TQuery* d = destino();
    // Only a new title takes its due date from the original one. In edit the two dates may already
    // differ, and leaving the field must not overwrite the due date.
    if (d->State() != dsInsert) return;
    d->FieldByName("DATA_VENCIMENTO")->setValue(d->FieldByName("DATA_VENCIMENTO_ORIGINAL")->Value());
    // The due date has just been filled in, so it is locked and the focus jumps past it to the
    // currency.
    DBDateEdit_Vencimento->setEnabled(false);
    DBEdit13->setFocus();
}

// The name goes into the row, so without the edit state nothing is looked up. The source is the
// same company table that DBEdit30Exit uses, but the code here is the local company's.
void TF_Recebimento_Titulo_Conversao_Detalhe::DBEdit11Exit(QObject*) {
    TQuery* d = destino();
    if (!editando(d)) return;
    d->FieldByName("RAZAO_SOCIAL_EMPRESA_ORIGEM")
        ->setValue(BuscaCampo("KARVO_FIS.Empresa", "Razao_Social", "codigo_empresa", {}, d->FieldByName("CODIGO_EMPRESA_LOCAL")->Value()));
}

// Follows the pattern of DBEdit11Exit: code from the field, name back into the row, nothing
// outside edit or insert.
void TF_Recebimento_Titulo_Conversao_Detalhe::DBEdit16Exit(QObject*) {
    TQuery* d = destino();
    if (!editando(d)) return;
    d->FieldByName("RAZAO_SOCIAL_REPRESENTANTE")
        ->setValue(BuscaCampo("KARVO_FIN.Representante", "Razao_Social", "codigo_representante", {},
                              d->FieldByName("CODIGO_REPRESENTANTE")->Value()));
}

void TF_Recebimento_Titulo_Conversao_Detalhe::DBEdit8Exit(QObject*) {
    TQuery* d = destino();
    // Two reasons to stop: the row cannot be written, or there is no code to look up.
    if (!editando(d) || DBEdit8->Text().trimmed().isEmpty()) return;
    d->FieldByName("DESCRICAO_ESPECIE_COBRANCA")
        ->setValue(BuscaCampo("KARVO_FIN.ESPECIE_COBRANCA", "Descricao", "id_especie_cobranca", {},
                              d->FieldByName("ID_ESPECIE_COBRANCA")->Value()));
}

void TF_Recebimento_Titulo_Conversao_Detalhe::DBEdit13Exit(QObject*) {
    TQuery* d = destino();
    const QVariant indice = d->FieldByName("CODIGO_INDICE")->Value();
    // Only the name needs an editable row; the mask below changes how values are displayed, not
    // the row itself.
    if (editando(d))
        d->FieldByName("DESCRICAO_INDICE")->setValue(BuscaCampo("KARVO_FIN.Indice", "Descricao", "codigo_indice", {}, indice));
    const QString mascara = BuscaCampo("KARVO_FIN.Indice", "mascara", "codigo_indice", {}, indice).toString();
    // A currency that is not found or has no mask leaves the present display formats as they are.
    if (mascara.isEmpty()) return;
    // The format belongs to the query's fields, so it stays in force after this form closes, until
    // another mask is set. A mask of two decimals shows 1234.5 with a final zero, while the stored
    // value is unchanged.
    for (const char* c : {"VALOR", "MULTA", "DESPESAS"}) d->FieldByName(c)->setDisplayFormat(mascara);
}
