/*
 * Builds the tabbed entry form of one road freight bill and fills, completes and checks its
 * fields. The base class makes the widgets and registers edits and search buttons by column name;
 * the derived class then hangs its handlers on them by those names. The edits work on the list's
 * own query through DS_Fretes, so valor() and poe() read and write the list's current row. Leaving
 * a field looks up what its code names, and a search button writes the key and usually runs the
 * same exit handler. FormShow must store the keys the bill came with before these handlers run,
 * because they compare against them to spare saved data. Transported notes live in a second query
 * with cached updates, edited through F_Frete_CTRC_Nota.
 */
#include "shipments/freight/screens/fretes_ctrc_detalhe.h"

#include "shipments/freight/screens/frete_ctrc_nota.h"
#include "shipments/freight/screens/fretes_ctrc.h"
#include "shipments/freight/screens/pesquisa_frete.h"

#include "framework/data_module/data_module_library.h"
#include "framework/forms/grid_columns.h"
#include "framework/forms/layout_helpers.h"
#include "framework/forms/list_screen.h"
#include "framework/routines/u_karvo_lookups.h"

#include <data/data.h>
#include <hostdb/clock.h>
#include <hostdb/hostdb.h>
#include <ui/controls.h>
#include <ui/dbcontrols.h>
#include <ui/dbgrid.h>
#include <ui/services.h>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

// Set by the constructor and cleared by the destructor, so it is null while no detail form exists.
TF_Fretes_CTRC_Detalhe* F_Fretes_CTRC_Detalhe = nullptr;

namespace {

using namespace shipments;

// The look-ups here share this one session. DataModule_Library and its Database1 must exist before
// the first call, as neither pointer is tested.
hostdb::Session& sessao() { return *DataModule_Library->Database1->Handle(); }


// Null, empty and spaces alone count as blank, but 0 does not. That matters for QUEMPAGA, where 0
// is a real choice ("Pago").
bool vazio(const QVariant& v) { return v.isNull() || v.toString().trimmed().isEmpty(); }
// For key columns, where 0 means nothing chosen. Text that is not a number also converts to 0 and
// counts as blank, so use it on numeric columns.
bool vazioOuZero(const QVariant& v) { return vazio(v) || v.toDouble() == 0; }

// One row of a look-up, column → value; empty when none.
QVariantMap linha(const QString& sql, const hostdb::Params& params) {
    // Reads the first row only. Names go in upper case, so callers must ask with upper-case keys.
    // A null column still gets an entry, which means isEmpty() tells "no row found" and never "a
    // row with blank columns".
    QVariantMap r;
    auto q = sessao().prepare(sql);
    for (const auto& [n, v] : params) q->bind(n, v);
    q->execute();
    if (!q->next()) return r;
    for (int i = 0; i < q->columnCount(); ++i) r.insert(q->column(i).name.toUpper(), q->value(i));
    return r;
}

// Field, title and width of the notes grid. NF_PROPRIA_DESCRICAO and MODELO_DESCRICAO are not
// table columns: the query set in the derived constructor makes them with DECODE, so the names
// must match its aliases.
const fw::GridColumn kColunasNotas[] = {{"NF_PROPRIA_DESCRICAO", {"Tipo Nota"}, 80},
                                        {"CHAVE_ACESSO_NFE", {"Chave de Acesso"}, 300},
                                        {"SERIE", {"Série"}, 45},
                                        {"MODELO_DESCRICAO", {"Espécie"}, 90},
                                        {"NUMERO_DOCUMENTO", {"Documento"}, 80},
                                        {"DATA_EMISSAO", {"Data Emissão"}, 85},
                                        {"VALOR_TOTAL_NF", {"Total Produtos"}, 95},
                                        {"BASE_CALCULO_ICMS", {"Total Nota"}, 95},
                                        {"CODIGO_NATUREZA_OPERACAO", {"CFOP"}, 55}};

// The stored columns of a transported note. The derived constructor builds its INSERT and UPDATE
// from this list, so a new table column has to be added here to be saved. The texts the query
// computes stay out, since they cannot be written.
const char* const kColunasNota[] = {
    "ID_FRETE_CTRC_NOTA", "ID_FRETE_CTRC",  "SEQUENCIAL_NOTA_SAIDA",    "NOTA_FISCAL_PROPRIA",
    "MODELO_NF",          "SERIE",          "NUMERO_DOCUMENTO",         "DATA_EMISSAO",
    "BASE_CALCULO_ICMS",  "VALOR_ICMS",     "BASE_CALCULO_ICMS_ST",     "VALOR_ICMS_ST",
    "VALOR_PRODUTOS",     "VALOR_TOTAL_NF", "CODIGO_NATUREZA_OPERACAO", "CHAVE_ACESSO_NFE"};

}  // namespace

// Gives null for a column that was never registered. Callers such as habilitaVeiculo and the exit
// wiring use the result untested, so a column named there must first be created by edita or
// somenteLeitura.
TDBEdit* TCF_Fretes_CTRC_Detalhe::campo(const char* coluna) const { return campos_.value(QString::fromLatin1(coluna)); }
// Null for a column made without a search button; ligaPesquisas tests for that and skips the
// column.
TSpeedButton* TCF_Fretes_CTRC_Detalhe::busca(const char* coluna) const {
    return buscas_.value(QString::fromLatin1(coluna));
}

TCF_Fretes_CTRC_Detalhe::TCF_Fretes_CTRC_Detalhe(QWidget* owner) : TF_DetailGrid2(owner) {
    setObjectName("F_Fretes_CTRC_Detalhe");
    setCaption("Detalhes Fretes");
    DS_Fretes = new TDataSource(this);
    DS_Fretes->setObjectName("DS_Fretes");
    // With another kind of owner no data set is attached here: valor() then gives empty values,
    // poe() does nothing and editando() is false.
    if (auto* l = qobject_cast<TF_Fretes_CTRC*>(owner)) DS_Fretes->setDataSet(l->Q_Fretes);

    // A code or value field on `grade` at (row, column): its label, the edit,
    // the search button when asked, and the label or edit that shows what it names.
    auto edita = [this](QWidget* pai, QGridLayout* grade, int l, int c, const char* rotulo, const char* coluna,
                        int largura, bool pesquisa = false, QWidget* extra = nullptr, int span = 1) {
        // Each field takes two grid columns: the label at c, the edit and its companions at c + 1.
        // With c = 2 the label is in column 2 and the edit in column 3; span widens the edit part
        // alone.
        grade->addWidget(fw::label(pai, (QByteArray("Label_") + coluna).constData(), rotulo), l, c);
        TDBEdit* e = fw::dbEdit(pai, (QByteArray("DBEdit_") + coluna).constData(), DS_Fretes, coluna, largura);
        // The column name is the key by which handlers, validation and searches find this edit
        // later. Registering the same column twice would replace the first edit in the map.
        campos_.insert(QString::fromLatin1(coluna), e);
        auto* h = new QHBoxLayout;
        h->setSpacing(3);
        h->addWidget(e);
        if (pesquisa) {
            auto* b = new TSpeedButton(pai, "...");
            b->setObjectName((QByteArray("b_") + coluna).constData());
            b->setFixedWidth(22);
            buscas_.insert(QString::fromLatin1(coluna), b);
            h->addWidget(b);
        }
        // The companion label or edit takes the spare width; without one, a stretch keeps the edit
        // and its button at the left.
        if (extra)
            h->addWidget(extra, 1);
        else
            h->addStretch(1);
        grade->addLayout(h, l, c + 1, 1, span);
        return e;
    };
    // An empty label that a look-up fills later. The minimum width keeps its place in the grid
    // while it has no text.
    auto mostra = [](QWidget* pai, const char* nome) {
        TLabel* r = fw::label(pai, nome, "");
        r->setMinimumWidth(120);
        return r;
    };
    // Makes and registers the edit but does not place it: the caller must add it to a layout.
    // Read-only concerns the user alone, since poe() writes through the data set field and the
    // edit then shows the new value.
    auto somenteLeitura = [this](QWidget* pai, const char* coluna, int largura) {
        TDBEdit* e = fw::dbEdit(pai, (QByteArray("DBEdit_") + coluna).constData(), DS_Fretes, coluna, largura);
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        e->setColor(clBtnFace);
        campos_.insert(QString::fromLatin1(coluna), e);
        return e;
    };
    // Returns the box together with its grid, because the callers need the grid to place fields
    // and the box as their parent.
    auto grupo = [](QWidget* pai, const char* nome, const char* texto) {
        auto* g = new TGroupBox(pai, QString::fromUtf8(texto));
        g->setObjectName(nome);
        auto* grade = new QGridLayout(g);
        grade->setContentsMargins(6, 4, 6, 4);
        grade->setHorizontalSpacing(5);
        grade->setVerticalSpacing(3);
        return std::pair{g, grade};
    };
    // itens and valores go together by position: choosing the caption at index n stores the value
    // at index n. Both lists must keep the same length and order.
    auto radio = [this](QWidget* pai, const char* nome, const char* texto, const char* coluna, QStringList itens,
                        QStringList valores) {
        auto* r = new TDBRadioGroup(pai, QString::fromUtf8(texto));
        r->setObjectName(nome);
        r->setItems(itens);
        r->setValues(valores);
        r->setDataSource(DS_Fretes);
        r->setDataField(coluna);
        return r;
    };

    // The order of these pages is their index: 0 for the bill, 1 for the additional data, 2 for
    // the notes. ValidaFrete passes these numbers to recusa(), so moving a page means changing
    // them there too.
    PageControl1 = new TPageControl(this);
    PageControl1->setObjectName("PageControl1");
    TabSheet1 = new TTabSheet(PageControl1, "&CTRC");
    TabSheet1->setObjectName("TabSheet1");
    TabSheet2 = new TTabSheet(PageControl1, "Dados Adicionais");
    TabSheet2->setObjectName("TabSheet2");
    TabSheet3 = new TTabSheet(PageControl1, "&Nota Fiscal Transportada");
    TabSheet3->setObjectName("TabSheet3");
    fw::layoutOf(this)->addWidget(PageControl1, 1);

    // ---- "&CTRC"
    auto* p1 = new QGridLayout(TabSheet1);
    p1->setContentsMargins(6, 6, 6, 6);
    {
        auto [g, grade] = grupo(TabSheet1, "GroupBox_Numero", "");
        // Must come before campo("ID_FRETE_CTRC") below, which finds the edit through the map that
        // this call fills.
        somenteLeitura(g, "ID_FRETE_CTRC", 70);
        grade->addWidget(fw::label(g, "Label_Chave", "Chave"), 0, 0);
        grade->addWidget(campo("ID_FRETE_CTRC"), 0, 1);
        edita(g, grade, 0, 2, "N.° do CTRC", "NUMERO_CTRC", 80);
        edita(g, grade, 0, 4, "Formulário", "CODIGO_FRETE", 70);
        edita(g, grade, 0, 6, "Série", "SERIE", 40);
        // Date edits are not registered in campos_. Code that needs one finds it by object name,
        // as the constructor and ValidaFrete do with DBDateEdit_Emissao, so campo("DATA_EMISSAO")
        // would give null.
        auto data = [&](int c, const char* rotulo, const char* nome, const char* coluna) {
            grade->addWidget(fw::label(g, (QByteArray("Label_") + coluna).constData(), rotulo), 1, c);
            auto* d = new TDBDateEdit(g);
            d->setObjectName(nome);
            d->setDataSource(DS_Fretes);
            d->setDataField(coluna);
            d->setFixedWidth(110);
            grade->addWidget(d, 1, c + 1);
            return d;
        };
        data(0, "Data de Emissão", "DBDateEdit_Emissao", "DATA_EMISSAO");
        data(2, "Data de Retorno", "DBDateEdit_Retorno", "DATA_RETORNO");
        data(4, "Data Previsão Entrega", "DBDateEdit_Previsao", "DATA_PREVISAO_ENTREGA");
        // The stored values are not the button positions: "Outros" is the third button but stores
        // 3, and 2 is not offered.
        RG_Frete = radio(g, "RG_Frete", "Frete", "QUEMPAGA", {"Pago", "A Pagar", "Outros"}, {"0", "1", "3"});
        RG_TipoFrete = radio(g, "RG_TipoFrete", "Tipo de Frete ", "TIPO_PRECO", {"Carne", "Farinha", "Sebo"},
                             {"1", "2", "3"});
        RG_TipoViagem = radio(g, "RG_TipoViagem", "Tipo Viagem", "TIPO_VIAGEM", {"Ida", "Volta"}, {"I", "V"});
        RG_TipoServico = radio(g, "RG_TipoServico", "Tipo Serviço", "TIPO_SERVICO", {"Normal", "Subcontratação"},
                               {"0", "1"});
        auto* radios = new QHBoxLayout;
        RG_Frete->setColumns(3);
        RG_TipoFrete->setColumns(3);
        RG_TipoViagem->setColumns(2);
        RG_TipoServico->setColumns(2);
        for (QWidget* w : {RG_Frete, RG_TipoFrete, RG_TipoViagem, RG_TipoServico}) radios->addWidget(w);
        radios->addStretch(1);
        grade->addLayout(radios, 2, 0, 1, 8);
        grade->setColumnStretch(7, 1);
        p1->addWidget(g, 0, 0, 1, 3);
    }
    {
        auto [g, grade] = grupo(TabSheet1, "GroupBox_Remetente", " Remetente ");
        Lb_Remetente = mostra(g, "Lb_Remetente");
        edita(g, grade, 0, 0, "Entidade", "ID_ENTIDADE_REMETENTE", 70, true, Lb_Remetente, 3);
        CB_RuralRemetente = new TDBCheckBox(g, "Pr. Rural");
        CB_RuralRemetente->setObjectName("CB_RuralRemetente");
        CB_RuralRemetente->setDataSource(DS_Fretes);
        CB_RuralRemetente->setDataField("PROPRIEDADE_RURAL_REMETENTE");
        // RemetenteExit and FormShow test this column with toInt() == 1, so the checked value has
        // to stay "1".
        CB_RuralRemetente->ValueChecked = "1";
        CB_RuralRemetente->ValueUnchecked = "0";
        grade->addWidget(CB_RuralRemetente, 1, 0);
        // The label text is empty because the check box takes that cell of the row. RuralClick
        // shows this edit and its button while the box is checked.
        edita(g, grade, 1, 0, "", "ID_PROPRIEDADE_REMETENTE", 70, true);
        grade->addWidget(CB_RuralRemetente, 1, 0);
        // The sender's address data are plain labels, filled by RemetenteExit or
        // PropriedadeRemetenteExit, whereas the recipient's address is kept in columns.
        // Lb_UFRemetente is more than display: Frete_Natureza_Operacao reads the sender's state
        // back from its caption.
        Lb_EndRemetente = mostra(g, "Lb_EndRemetente");
        Lb_CidadeRemetente = mostra(g, "Lb_CidadeRemetente");
        Lb_UFRemetente = mostra(g, "Lb_UFRemetente");
        Lb_CPFRemetente = mostra(g, "Lb_CPFRemetente");
        Lb_IERemetente = mostra(g, "Lb_IERemetente");
        grade->addWidget(Lb_EndRemetente, 2, 1, 1, 3);
        grade->addWidget(Lb_CidadeRemetente, 3, 1);
        grade->addWidget(Lb_UFRemetente, 3, 2);
        grade->addWidget(Lb_CPFRemetente, 4, 1);
        grade->addWidget(Lb_IERemetente, 4, 2);
        p1->addWidget(g, 1, 0);
    }
    {
        auto [g, grade] = grupo(TabSheet1, "GroupBox_Destinatario", " Destinatário ");
        Lb_Destinatario = mostra(g, "Lb_Destinatario");
        edita(g, grade, 0, 0, "Entidade", "ID_ENTIDADE_DESTINATARIO", 70, true, Lb_Destinatario, 3);
        CB_RuralDestinatario = new TDBCheckBox(g, "Pr. Rural");
        CB_RuralDestinatario->setObjectName("CB_RuralDestinatario");
        CB_RuralDestinatario->setDataSource(DS_Fretes);
        CB_RuralDestinatario->setDataField("PROPRIEDADE_RURAL_DESTINATARIO");
        CB_RuralDestinatario->ValueChecked = "1";
        CB_RuralDestinatario->ValueUnchecked = "0";
        edita(g, grade, 1, 0, "", "ID_PROPRIEDADE_DESTINATARIO", 70, true);
        grade->addWidget(CB_RuralDestinatario, 1, 0);
        // Bound to bill columns, so an address can differ from the one in the entity's record.
        // DestinatarioExit decides whether the user may type in these three.
        edita(g, grade, 2, 0, "Endereço", "ENDERECO_DESTINATARIO", 220, false, nullptr, 3);
        edita(g, grade, 3, 0, "Cidade", "CIDADE_DESTINATARIO", 130);
        edita(g, grade, 3, 2, "UF", "UF_DESTINATARIO", 35);
        Lb_CPFDestinatario = mostra(g, "Lb_CPFDestinatario");
        Lb_IEDestinatario = mostra(g, "Lb_IEDestinatario");
        grade->addWidget(Lb_CPFDestinatario, 4, 1);
        grade->addWidget(Lb_IEDestinatario, 4, 3);
        p1->addWidget(g, 1, 1);
    }
    {
        auto [g, grade] = grupo(TabSheet1, "GroupBox_Veiculo", " Veículo ");
        // The inner call makes the read-only description edit, which then serves as the companion
        // of the code. VeiculoExit writes DESCRICAO_VEICULO, and the driver's name further down
        // works the same way through MotoristaExit.
        edita(g, grade, 0, 0, "Código Veículo", "CODIGO_VEICULO", 60, true, somenteLeitura(g, "DESCRICAO_VEICULO", 230),
              3);
        edita(g, grade, 1, 0, "Marca", "MARCA_VEICULO", 120);
        edita(g, grade, 1, 2, "Placa", "PLACA", 80);
        edita(g, grade, 2, 0, "UF Placa", "UF_PLACA", 35, true);
        edita(g, grade, 2, 2, "Placa Carreta", "PLACA_CARRETA", 80);
        Lb_CidadePlaca = mostra(g, "Lb_CidadePlaca");
        edita(g, grade, 3, 0, "Cidade Placa", "ID_CIDADE_PLACA", 60, true, Lb_CidadePlaca, 3);
        Lb_Transportadora = mostra(g, "Lb_Transportadora");
        edita(g, grade, 4, 0, "Transportadora", "TRANSPORTADORA", 60, true, Lb_Transportadora, 3);
        edita(g, grade, 5, 0, "Motorista", "CODIGO_MOTORISTA", 60, true, somenteLeitura(g, "NOME_MOTORISTA", 230), 3);
        edita(g, grade, 6, 0, "Viagem", "ID_VIAGEM_TRANSPORTADORA", 60, true);
        p1->addWidget(g, 2, 0);
    }
    {
        auto [g, grade] = grupo(TabSheet1, "GroupBox_Composicao", " Composição do Frete ");
        GroupBox_Composicao = g;
        edita(g, grade, 0, 0, "Peso (Kg)", "PESO_FRETE", 90);
        Lb_Preco = mostra(g, "Lb_Preco");
        edita(g, grade, 0, 2, "Preço", "ID_PRECO_FRETE", 50, true, Lb_Preco);
        Lb_ValorTonelada = mostra(g, "Lb_ValorTonelada");
        grade->addWidget(fw::label(g, "Label_ValorTonelada", "Valor / Tonelada"), 1, 2);
        grade->addWidget(Lb_ValorTonelada, 1, 3);
        edita(g, grade, 1, 0, "Sub Total", "VALOR_SUBTOTAL", 90);
        edita(g, grade, 2, 0, "Sec/Cat", "VALOR_SEC_CAT", 90);
        edita(g, grade, 2, 2, "Despesas", "VALOR_DESPESAS", 90);
        edita(g, grade, 3, 0, "Pedágio", "VALOR_PEDAGIO", 90);
        edita(g, grade, 3, 2, "Outros", "VALOR_OUTROS", 90);
        edita(g, grade, 4, 0, "Base de Cálculo", "BASE_CALCULO", 90);
        edita(g, grade, 4, 2, "Alíquota", "ALIQUOTA", 60);
        edita(g, grade, 5, 0, "ICMS", "VALOR_ICMS", 90);
        edita(g, grade, 5, 2, "Total Prestação", "VALOR_TOTAL", 90);
        Lb_SituacaoTributaria = mostra(g, "Lb_SituacaoTributaria");
        edita(g, grade, 6, 0, "Sit. Trib. ICMS", "SITUACAO_TRIBUTACAO_ICMS", 50, true, Lb_SituacaoTributaria, 3);
        edita(g, grade, 7, 0, "Aliquota Red", "ALIQUOTA_REDUCAO", 60);
        Lb_CFOP = mostra(g, "Lb_CFOP");
        edita(g, grade, 7, 2, "CFOP", "CODIGO_NATUREZA_OPERACAO", 60, true, Lb_CFOP);
        p1->addWidget(g, 2, 1, 1, 2);
    }
    {
        auto [g, grade] = grupo(TabSheet1, "GroupBox_Consignatario", "Consignatário");
        edita(g, grade, 0, 0, "Entidade", "ID_ENTIDADE_CONSIGNATARIO", 70, true);
        grade->addWidget(somenteLeitura(g, "NOME_CONSIGNATARIO", 0), 1, 1, 1, 3);
        edita(g, grade, 2, 0, "Endereço", "ENDERECO_CONSIGNATARIO", 220, false, nullptr, 3);
        edita(g, grade, 3, 0, "Cidade", "CIDADE_CONSIGNATARIO", 130);
        edita(g, grade, 3, 2, "UF", "UF_CONSIGNATARIO", 35);
        grade->addWidget(somenteLeitura(g, "CPF_CNPJ_CONSIGNATARIO", 130), 4, 1);
        grade->addWidget(somenteLeitura(g, "RG_INSC_CONSIGNATARIO", 110), 4, 3);
        p1->addWidget(g, 1, 2);
    }

    // ---- "Dados Adicionais"
    auto* p2 = new QGridLayout(TabSheet2);
    p2->setContentsMargins(8, 8, 8, 8);
    Lb_Coleta = mostra(TabSheet2, "Lb_Coleta");
    edita(TabSheet2, p2, 0, 0, "Local de Coleta", "ID_CIDADE_COLETA", 60, true, Lb_Coleta);
    Lb_Entrega = mostra(TabSheet2, "Lb_Entrega");
    edita(TabSheet2, p2, 1, 0, "Local da Entrega", "ID_CIDADE_ENTREGA", 60, true, Lb_Entrega);
    {
        auto [g, grade] = grupo(TabSheet2, "GroupBox_Seguradora", "Seguradora");
        edita(g, grade, 0, 0, "Nr. RNTRC", "NUMERO_RNTRC", 120);
        edita(g, grade, 0, 2, "Seguradora", "SEGURADORA", 220);
        edita(g, grade, 1, 0, "Nr. Apólice", "NUMERO_APOLICE", 120);
        edita(g, grade, 1, 2, "Averbação", "AVERBACAO", 120);
        Q_Responsavel = new TQuery(this);
        Q_Responsavel->setObjectName("Q_Responsavel");
        Q_Responsavel->setDatabaseName("Data_Base");
        // A fixed list with no table behind it. The codes 0 to 5 are what the bill stores in
        // RESPONSAVEL_SEGURO, so the texts may be reworded, but changing a code changes the
        // meaning of saved bills. FormShow opens the query.
        Q_Responsavel->SQL().setText(QString::fromUtf8(
            "SELECT 0 CODIGO, 'Remetente' DESCRICAO FROM DUAL UNION ALL SELECT 1, 'Expedidor' FROM DUAL UNION ALL "
            "SELECT 2, 'Recebedor' FROM DUAL UNION ALL SELECT 3, 'Destinatário' FROM DUAL UNION ALL "
            "SELECT 4, 'Emitente CTe' FROM DUAL UNION ALL SELECT 5, 'Tomador de Serviços' FROM DUAL"));
        DS_Responsavel = new TDataSource(this);
        DS_Responsavel->setDataSet(Q_Responsavel);
        DBLookup_Responsavel = new TDBLookupComboBox(g);
        DBLookup_Responsavel->setObjectName("DBLookup_Responsavel");
        DBLookup_Responsavel->setListSource(DS_Responsavel);
        DBLookup_Responsavel->setKeyField("CODIGO");
        DBLookup_Responsavel->setListField("DESCRICAO");
        DBLookup_Responsavel->setDataSource(DS_Fretes);
        DBLookup_Responsavel->setDataField("RESPONSAVEL_SEGURO");
        grade->addWidget(fw::label(g, "Label_Responsavel", "Responsável Seguro"), 2, 0);
        grade->addWidget(DBLookup_Responsavel, 2, 1);
        p2->addWidget(g, 2, 0, 1, 3);
    }
    p2->addWidget(fw::label(TabSheet2, "Label_Observacao", "Observações"), 3, 0);
    DBMemo_Observacao = new TDBMemo(TabSheet2);
    DBMemo_Observacao->setObjectName("DBMemo_Observacao");
    DBMemo_Observacao->setDataSource(DS_Fretes);
    DBMemo_Observacao->setDataField("OBSERVACAO");
    p2->addWidget(DBMemo_Observacao, 4, 0, 1, 3);
    B_ObservacaoPadrao = new TSpeedButton(TabSheet2, QString::fromUtf8("Insere Observação Padrão (F8)"));
    B_ObservacaoPadrao->setObjectName("B_ObservacaoPadrao");
    B_CondicoesEspeciais = new TSpeedButton(TabSheet2, QString::fromUtf8("Condições Especiais de Transpoortes"));
    B_CondicoesEspeciais->setObjectName("B_CondicoesEspeciais");
    auto* botoesObs = new QHBoxLayout;
    botoesObs->addWidget(B_ObservacaoPadrao);
    botoesObs->addWidget(B_CondicoesEspeciais);
    botoesObs->addStretch(1);
    p2->addLayout(botoesObs, 5, 0, 1, 3);
    p2->setRowStretch(4, 1);
    p2->setColumnStretch(2, 1);

    // ---- "&Nota Fiscal Transportada"
    auto* p3 = new QVBoxLayout(TabSheet3);
    {
        auto [g, grade] = grupo(TabSheet3, "GroupBox_Mercadoria", " Mercadoria Transportada ");
        // Kept as a member because FormShow locks this box on a released bill, rather than the
        // whole page, so that the notes grid below stays usable.
        GroupBox_Mercadoria = g;
        Lb_Natureza = mostra(g, "Lb_Natureza");
        edita(g, grade, 0, 0, "Natureza da Carga", "ID_NATUREZA_CARGA", 60, true, Lb_Natureza, 3);
        edita(g, grade, 1, 0, "Quantidade", "QTDE_VOLUMES", 80);
        edita(g, grade, 1, 2, "Espécie", "ESPECIE", 120);
        edita(g, grade, 2, 0, "Peso (Kg)", "PESO_FATURA", 90);
        edita(g, grade, 2, 2, "M³ / L", "M3_LITROS", 80);
        edita(g, grade, 3, 0, "Valor da Mercadoria", "TOTAL_FATURA", 100);
        Q_Unidade = new TQuery(this);
        Q_Unidade->setObjectName("Q_Unidade");
        Q_Unidade->setDatabaseName("Data_Base");
        // Fixed units like the insurance list above: the code, not the text, goes to
        // UNIDADE_MEDIDA, so the codes must keep their meaning.
        Q_Unidade->SQL().setText(
            "SELECT 0 CODIGO, 'M3' DESCRICAO FROM DUAL UNION ALL SELECT 1, 'KG' FROM DUAL UNION ALL "
            "SELECT 2, 'TON' FROM DUAL UNION ALL SELECT 3, 'UNIDADE' FROM DUAL UNION ALL "
            "SELECT 4, 'LITROS' FROM DUAL");
        DS_Unidade = new TDataSource(this);
        DS_Unidade->setDataSet(Q_Unidade);
        DBLookup_Unidade = new TDBLookupComboBox(g);
        DBLookup_Unidade->setObjectName("DBLookup_Unidade");
        DBLookup_Unidade->setListSource(DS_Unidade);
        DBLookup_Unidade->setKeyField("CODIGO");
        DBLookup_Unidade->setListField("DESCRICAO");
        DBLookup_Unidade->setDataSource(DS_Fretes);
        DBLookup_Unidade->setDataField("UNIDADE_MEDIDA");
        grade->addWidget(fw::label(g, "Label_Unidade", "Unidade Medida"), 3, 2);
        grade->addWidget(DBLookup_Unidade, 3, 3);
        p3->addWidget(g);
    }
    p3->addWidget(fw::label(TabSheet3, "Label_Notas", "Dados Notas Fiscais Transportadas"));
    auto* botoes = new QHBoxLayout;
    // Takes the member pointer by reference, so that one call both creates the button and stores
    // it where the derived constructor and FormShow look for it.
    auto botao = [&](TSpeedButton*& b, const char* nome, const char* texto) {
        b = new TSpeedButton(TabSheet3, QString::fromUtf8(texto));
        b->setObjectName(nome);
        botoes->addWidget(b);
    };
    botao(B_AdicionaNota, "B_AdicionaNota", "&Adiciona");
    botao(B_ModificaNota, "B_ModificaNota", "&Modifica");
    botao(B_ExcluiNota, "B_ExcluiNota", "&Exclui");
    botoes->addStretch(1);
    p3->addLayout(botoes);
    Q_FreteCTRCNota = new TQuery(this);
    Q_FreteCTRCNota->setObjectName("Q_FreteCTRCNota");
    Q_FreteCTRCNota->setDatabaseName("Data_Base");
    DS_FreteCTRCNota = new TDataSource(this);
    DS_FreteCTRCNota->setObjectName("DS_FreteCTRCNota");
    DS_FreteCTRCNota->setDataSet(Q_FreteCTRCNota);
    upd_FreteCTRCNota = new TUpdateSQL(this);
    upd_FreteCTRCNota->setObjectName("upd_FreteCTRCNota");
    DBGrid_Notas = new TDBGrid(TabSheet3);
    DBGrid_Notas->setObjectName("DBGrid_Notas");
    DBGrid_Notas->setDataSource(DS_FreteCTRCNota);
    // Notes are not typed in the grid; the three buttons above open or call F_Frete_CTRC_Nota for
    // that.
    DBGrid_Notas->setReadOnly(true);
    fw::addColumns(DBGrid_Notas, kColunasNotas);
    p3->addWidget(DBGrid_Notas, 1);
    resize(1300, 700);
}

// Gives the base class's widgets their SQL and handlers. The base constructor has already finished
// by then, so campo() and busca() can find the columns wired here.
TF_Fretes_CTRC_Detalhe::TF_Fretes_CTRC_Detalhe(QWidget* owner) : TCF_Fretes_CTRC_Detalhe(owner) {
    F_Fretes_CTRC_Detalhe = this;
    // The left join keeps notes that have no electronic invoice, such as one with a null
    // SEQUENCIAL_NOTA_SAIDA. Any model other than '55' is shown as "NF Modelo 1A". Ordering by the
    // key gives the grid a stable order after each reopening.
    Q_FreteCTRCNota->SQL().setText(
        "SELECT /*PRG #5129*/ N.*, DECODE(N.NOTA_FISCAL_PROPRIA, 1, 'PRÓPRIA', 0, 'TERCEIROS') NF_PROPRIA_DESCRICAO,\n"
        "       DECODE(N.MODELO_NF, '55', 'NFe', 'NF Modelo 1A') MODELO_DESCRICAO, NF.CHAVE_ACESSO_NFE CHAVE_ACESSO\n"
        "  FROM KARVO_PEC.FRETE_CTRC_NOTA N\n"
        "  LEFT JOIN KARVO_NFE.NOTA_FISCAL NF ON NF.SEQUENCIAL_NOTA = N.SEQUENCIAL_NOTA_SAIDA\n"
        " WHERE N.ID_FRETE_CTRC = :ID_FRETE_CTRC ORDER BY N.ID_FRETE_CTRC_NOTA");
    {
        // Column names, bind names and assignments, built side by side. SERIE gives "SERIE" and
        // ":SERIE" for the INSERT and "SERIE = :SERIE" for the UPDATE.
        QStringList c, v, a;
        for (const char* n : kColunasNota) {
            c << QString::fromLatin1(n);
            v << QLatin1Char(':') + QString::fromLatin1(n);
            // The key is left out of the assignments, so an update never changes it.
            if (qstrcmp(n, "ID_FRETE_CTRC_NOTA") != 0) a << QStringLiteral("%1 = :%1").arg(QString::fromLatin1(n));
        }
        upd_FreteCTRCNota->InsertSQL().setText(
            QStringLiteral("INSERT /*PRG #5129*/ INTO KARVO_PEC.FRETE_CTRC_NOTA (%1) VALUES (%2)")
                .arg(c.join(QStringLiteral(", ")), v.join(QStringLiteral(", "))));
        // The OLD_ prefix binds the value the row had before the edit, which finds the stored row
        // even if the field was changed meanwhile.
        upd_FreteCTRCNota->ModifySQL().setText(
            QStringLiteral(
                "UPDATE /*PRG #5129*/ KARVO_PEC.FRETE_CTRC_NOTA SET %1 WHERE ID_FRETE_CTRC_NOTA = :OLD_ID_FRETE_CTRC_NOTA")
                .arg(a.join(QStringLiteral(", "))));
        upd_FreteCTRCNota->DeleteSQL().setText(
            "DELETE /*PRG #5129*/ FROM KARVO_PEC.FRETE_CTRC_NOTA WHERE ID_FRETE_CTRC_NOTA = :OLD_ID_FRETE_CTRC_NOTA");
    }
    // Posting a note only stores it in the query's cache; the three statements above run when the
    // cached updates are applied.
    Q_FreteCTRCNota->setCachedUpdates(true);
    Q_FreteCTRCNota->setUpdateObject(upd_FreteCTRCNota);
    // Turns a failed write into an exception, so the code applying the updates stops there. Only
    // the message text is kept, not the original exception type.
    Q_FreteCTRCNota->OnUpdateError = [](TDataSet*, const std::exception& e, TUpdateKind, TUpdateAction&) {
        throw std::runtime_error(e.what());
    };
    // Set on each opening, because the fields are there once the query is open. FindField lets a
    // column that the query lacks be passed over.
    Q_FreteCTRCNota->AfterOpen = [](TDataSet* d) {
        for (const char* c : {"BASE_CALCULO_ICMS", "VALOR_ICMS", "BASE_CALCULO_ICMS_ST", "VALOR_ICMS_ST",
                              "VALOR_PRODUTOS", "VALOR_TOTAL_NF"})
            if (TField* f = d->FindField(c)) f->setDisplayFormat(",0.00");
    };
    // Defaults for a new note: model 55, issued by the company itself. The bill's key is copied
    // from the current row, so ID_FRETE_CTRC must already be filled. The sequence number is used
    // up even if the note is then cancelled.
    Q_FreteCTRCNota->AfterInsert = [this](TDataSet* d) {
        d->FieldByName("MODELO_NF")->setValue(QStringLiteral("55"));
        d->FieldByName("NOTA_FISCAL_PROPRIA")->setValue(1);
        d->FieldByName("ID_FRETE_CTRC_NOTA")->setValue(ProximaSequencia("KARVO_PEC.SQ_FRETE_CTRC_NOTA"));
        d->FieldByName("ID_FRETE_CTRC")->setValue(valor("ID_FRETE_CTRC"));
    };
    // Runs before a note is posted. A model 1A note is forced to third-party first, then
    // VerificaModeloNota may refuse the model for this bill. The refusal is shown and EAbort stops
    // the post without a second message.
    Q_FreteCTRCNota->BeforePost = [this](TDataSet* d) {
        if (d->FieldByName("MODELO_NF")->AsString() == u"1A") d->FieldByName("NOTA_FISCAL_PROPRIA")->setValue(0);
        try {
            VerificaModeloNota(sessao(), valor("ID_FRETE_CTRC"), d->FieldByName("MODELO_NF")->AsString());
        } catch (const RecusaFreteCTRC& r) {
            MessageDlg(r.mensagem, mtError, mbOK);
            throw EAbort();
        }
    };

    // Assigns the edit's single OnExit, so calling it again for the same column would replace the
    // earlier handler instead of adding one.
    auto sai = [this](const char* c, std::function<void()> f) {
        campo(c)->OnExit = [f = std::move(f)](QObject*) { f(); };
    };
    sai("ID_ENTIDADE_REMETENTE", [this] { RemetenteExit(); });
    sai("ID_ENTIDADE_DESTINATARIO", [this] { DestinatarioExit(); });
    sai("ID_ENTIDADE_CONSIGNATARIO", [this] { ConsignatarioExit(); });
    sai("ID_PROPRIEDADE_REMETENTE", [this] { PropriedadeRemetenteExit(); });
    sai("ID_PROPRIEDADE_DESTINATARIO", [this] { PropriedadeDestinatarioExit(); });
    sai("CODIGO_VEICULO", [this] { VeiculoExit(); });
    sai("TRANSPORTADORA", [this] { TransportadoraExit(); });
    sai("UF_PLACA", [this] { UFPlacaExit(); });
    sai("ID_CIDADE_PLACA", [this] { CidadeExit("ID_CIDADE_PLACA", Lb_CidadePlaca); });
    sai("ID_CIDADE_COLETA", [this] { CidadeExit("ID_CIDADE_COLETA", Lb_Coleta); });
    sai("ID_CIDADE_ENTREGA", [this] { CidadeExit("ID_CIDADE_ENTREGA", Lb_Entrega); });
    sai("CODIGO_MOTORISTA", [this] { MotoristaExit(); });
    sai("ID_PRECO_FRETE", [this] { PrecoExit(); });
    // Remembers the price code before the user changes it. PrecoExit compares against it to decide
    // whether the toll must be replaced.
    campo("ID_PRECO_FRETE")->OnEnter = [this](QObject*) { PrecoEnter(); };
    campo("VALOR_SUBTOTAL")->OnEnter = [this](QObject*) { SubtotalEnter(); };
    // Leaving one of the five parts recalculates base and total. VALOR_ICMS is not among them: a
    // tax written by AliquotaExit reaches the total at the next calculation, for example when the
    // user enters VALOR_TOTAL.
    for (const char* c : {"VALOR_SUBTOTAL", "VALOR_SEC_CAT", "VALOR_DESPESAS", "VALOR_PEDAGIO", "VALOR_OUTROS"})
        sai(c, [this] { Calcula_Total(); });
    for (const char* c : {"BASE_CALCULO", "VALOR_TOTAL"}) campo(c)->OnEnter = [this](QObject*) { Calcula_Total(); };
    sai("ALIQUOTA", [this] { AliquotaExit(); });
    sai("SITUACAO_TRIBUTACAO_ICMS", [this] { SituacaoTributariaExit(); });
    sai("CODIGO_NATUREZA_OPERACAO", [this] {
        Lb_CFOP->setCaption(BuscaCampo("KARVO_MAT.NATUREZA_OPERACAO", "NOME", "CODIGO_NATUREZA_OPERACAO", QString(),
                                       valor("CODIGO_NATUREZA_OPERACAO"))
                                .toString());
    });
    sai("ID_NATUREZA_CARGA", [this] { NaturezaCargaExit(); });
    // Found by the object name given in the base constructor; the result is used untested, so both
    // names must change together.
    findChild<TDBDateEdit*>("DBDateEdit_Emissao")->OnExit = [this](QObject*) { EmissaoExit(); };
    CB_RuralRemetente->OnClick = [this](QObject*) { RuralClick(true); };
    CB_RuralDestinatario->OnClick = [this](QObject*) { RuralClick(false); };
    B_ObservacaoPadrao->OnClick = [this](QObject*) { ObservacaoPadrao(); };
    B_CondicoesEspeciais->OnClick = [this](QObject*) { CondicoesEspeciais(); };
    B_AdicionaNota->OnClick = [this](QObject*) { AdicionaNotaClick(); };
    B_ModificaNota->OnClick = [this](QObject*) { ModificaNotaClick(); };
    B_ExcluiNota->OnClick = [this](QObject*) { ExcluiNotaClick(); };
    // F3 opens a search in the coded fields, but in the memo it inserts the standard observation,
    // as F8 does across the form.
    DBMemo_Observacao->OnKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3) ObservacaoPadrao();
    };
    ligaPesquisas();
    // One notes form serves this detail form for its whole life and is released in FormDestroy.
    // The note buttons use the global pointer untested, so it has to be set here.
    F_Frete_CTRC_Nota = TForm::Create<TF_Frete_CTRC_Nota>(this);
    // Lets the form see keys before the focused control does, which FormKeyDown needs to catch F8
    // in any field.
    KeyPreview = true;
}

// The base handler runs first and receives Key by reference, so if it changes the key, F8 is no
// longer recognised here.
void TF_Fretes_CTRC_Detalhe::FormKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift) {
    TCF_Fretes_CTRC_Detalhe::FormKeyDown(Sender, Key, Shift);
    if (Key == Qt::Key_F8) ObservacaoPadrao();
}

// Clears the global only if it still points to this object. When a second form has been created
// meanwhile, the pointer belongs to that one and must stay.
TF_Fretes_CTRC_Detalhe::~TF_Fretes_CTRC_Detalhe() {
    if (F_Fretes_CTRC_Detalhe == this) F_Fretes_CTRC_Detalhe = nullptr;
}

// Frees the notes form and nulls its global, so that a second pass or a later test of the pointer
// does not touch a freed object.
void TF_Fretes_CTRC_Detalhe::FormDestroy(QObject* Sender) {
    TCF_Fretes_CTRC_Detalhe::FormDestroy(Sender);
    if (F_Frete_CTRC_Nota) {
        F_Frete_CTRC_Nota->Free();
        F_Frete_CTRC_Nota = nullptr;
    }
}

// Prefers the owner, so each detail works with the list that opened it, and falls back on the
// global list. It can be null when there is neither, and callers such as FormShow do not test for
// it.
TF_Fretes_CTRC* TF_Fretes_CTRC_Detalhe::lista() const {
    if (auto* l = qobject_cast<TF_Fretes_CTRC*>(Owner())) return l;
    return F_Fretes_CTRC;
}

// Reads from the data set, not from the edit. An unknown column gives an empty value instead of an
// error, so a misspelt name looks just like a blank field to vazio().
QVariant TF_Fretes_CTRC_Detalhe::valor(const char* c) const {
    TDataSet* d = DS_Fretes->DataSet();
    TField* f = d ? d->FindField(c) : nullptr;
    return f ? f->Value() : QVariant();
}

// Does nothing when the column or the data set is missing. Check a new column's name against the
// list's query, as no error will point out a typing mistake.
void TF_Fretes_CTRC_Detalhe::poe(const char* c, const QVariant& v) {
    TDataSet* d = DS_Fretes->DataSet();
    if (TField* f = d ? d->FindField(c) : nullptr) f->setValue(v);
}

// True while inserting as well as while editing; novo() below separates a new bill from an
// existing one.
bool TF_Fretes_CTRC_Detalhe::editando() const {
    TDataSet* d = DS_Fretes->DataSet();
    return d && (d->State() == dsEdit || d->State() == dsInsert);
}

bool TF_Fretes_CTRC_Detalhe::novo() const {
    TDataSet* d = DS_Fretes->DataSet();
    return d && d->State() == dsInsert;
}

// The page must be changed first: a control on a hidden page is not visible, and would fail the
// test below and get no focus.
void TF_Fretes_CTRC_Detalhe::foca(int pagina, QWidget* w) {
    PageControl1->setActivePageIndex(pagina);
    if (w && w->isVisible() && w->isEnabled()) w->setFocus();
}

// Never returns normally. After the message and the focus change, EAbort unwinds the caller, so
// the code following a recusa() call may rely on the condition it checked.
void TF_Fretes_CTRC_Detalhe::recusa(const QString& mensagem, int pagina, QWidget* w, TMsgDlgType tipo) {
    MessageDlg(mensagem, tipo, mbOK);
    foca(pagina, w);
    throw EAbort();
}

// Rereads the notes from the database for the bill's current key. It is also run after each note
// action, so that the texts computed by the query match the new data.
void TF_Fretes_CTRC_Detalhe::AbreNotas() {
    Q_FreteCTRCNota->Close();
    Q_FreteCTRCNota->ParamByName("ID_FRETE_CTRC")->setValue(valor("ID_FRETE_CTRC"));
    Q_FreteCTRCNota->Open();
}

// Prepares the form each time it opens. The order counts: remember the keys, then fill in a new
// bill or the labels of an existing one, then open the notes, which need the bill's key, and last
// of all set what is visible and enabled.
void TF_Fretes_CTRC_Detalhe::FormShow(QObject* Sender) {
    TF_Fretes_CTRC* l = lista();
    FirstTabField = campo("NUMERO_CTRC");
    TCF_Fretes_CTRC_Detalhe::FormShow(Sender);
    Q_Responsavel->Close();
    Q_Responsavel->Open();
    Q_Unidade->Close();
    Q_Unidade->Open();
    if (TDataSet* d = DS_Fretes->DataSet())
        for (const char* c :
             {"VALOR_SUBTOTAL", "VALOR_SEC_CAT", "VALOR_DESPESAS", "VALOR_PEDAGIO", "VALOR_OUTROS", "BASE_CALCULO",
              "VALOR_ICMS", "VALOR_TOTAL", "TOTAL_FATURA", "PESO_FATURA", "PESO_FRETE", "ALIQUOTA", "ALIQUOTA_REDUCAO"})
            if (TField* f = d->FindField(c)) f->setDisplayFormat(",0.00");
    // While this is true, PrecoExit leaves the toll alone, so opening a saved bill does not
    // replace its toll with the one of the price table. The first PrecoExit sets it to false.
    InicForm = true;
    // These keys must be stored before the exit handlers run below. If a bill was saved with
    // recipient 15 and a corrected address, DestinatarioExit finds 15 equal to 15 and keeps it;
    // without the stored key it would copy the registered address over it.
    v_old_natureza_carga = valor("ID_NATUREZA_CARGA");
    remetenteAnterior_ = valor("ID_ENTIDADE_REMETENTE");
    destinatarioAnterior_ = valor("ID_ENTIDADE_DESTINATARIO");
    consignatarioAnterior_ = valor("ID_ENTIDADE_CONSIGNATARIO");
    propriedadeAnterior_ = valor("ID_PROPRIEDADE_DESTINATARIO");
    PageControl1->setActivePageIndex(0);
    if (novo()) {
        hostdb::Session& s = sessao();
        // The key is taken when the form opens, not when the bill is saved, so that notes and
        // queries can refer to it. A cancelled bill leaves a gap in the sequence.
        poe("ID_FRETE_CTRC", ProximaSequencia("KARVO_PEC.SQ_FRETE_CTRC"));
        const qlonglong numero = ProximoNumeroCTRC(s, l->empresa());
        poe("NUMERO_CTRC", numero);
        // Kept on the list so that it can later tell a proposed number from one the user typed.
        l->numero_proposto = numero;
        const ParametrosFrete& p = l->Parametros;
        // Both conditions are needed for the CT-e series. With UTILIZA_CTE 1 but another
        // environment value, the bill takes the series of the sales category instead.
        if (p.UTILIZA_CTE == 1 && p.IDENTIFICACAO_AMBIENTE_CTE == 1) {
            poe("SERIE", p.SERIE_CTE);
        } else {
            const QVariant serie = s.scalar(
                "SELECT C.SERIE FROM KARVO_VEN.CATEGORIA_PEDIDO C JOIN KARVO_VEN.PARAMETROS P "
                "ON P.CATEGORIA_FRETE_SAIDA = C.SEQUENCIAL_CATEGORIA_PEDIDO WHERE P.CODIGO_EMPRESA = :E",
                {{"E", l->empresa()}});
            // A company without a freight category, or with a blank series in it, gets "U", so
            // that a new bill never starts without a series.
            poe("SERIE", vazio(serie) ? QVariant(QStringLiteral("U")) : serie);
        }
        // Midnight is set on purpose: the column gets a date with no time of day. The day comes
        // from hostdb's clock.
        poe("DATA_EMISSAO", QDateTime(hostdb::clock::today(), QTime(0, 0)));
        // The starting choices are "Pago" (0) and, below, "Sebo" (3). PrecoExit replaces the
        // freight type with that of the chosen price.
        poe("QUEMPAGA", 0);
        poe("TIPO_PRECO", 3);
        if (TField* f = DS_Fretes->DataSet()->FindField("PLACA")) f->setEditMask("lll 9a99");
    } else {
        // For an existing bill the exit handlers are reused to fill the labels. Each is guarded by
        // its key, because several of them show a message or clear labels when the code is blank
        // or unknown.
        if (!vazioOuZero(valor("ID_ENTIDADE_REMETENTE"))) RemetenteExit();
        if (!vazioOuZero(valor("ID_ENTIDADE_DESTINATARIO"))) DestinatarioExit();
        if (!vazioOuZero(valor("ID_NATUREZA_CARGA"))) {
            Lb_Natureza->setCaption(BuscaCampo("KARVO_PEC.NATUREZA_CARGA", "DESCRICAO", "ID_NATUREZA_CARGA", QString(),
                                               valor("ID_NATUREZA_CARGA"))
                                        .toString());
        }
        if (!vazioOuZero(valor("ID_CIDADE_PLACA"))) CidadeExit("ID_CIDADE_PLACA", Lb_CidadePlaca);
        if (!vazioOuZero(valor("ID_PRECO_FRETE"))) PrecoExit();
        if (!vazioOuZero(valor("ID_CIDADE_COLETA"))) CidadeExit("ID_CIDADE_COLETA", Lb_Coleta);
        if (!vazioOuZero(valor("ID_CIDADE_ENTREGA"))) CidadeExit("ID_CIDADE_ENTREGA", Lb_Entrega);
        // Has to follow RemetenteExit and DestinatarioExit: the property's address data replace
        // those of the entity in the same labels.
        if (valor("PROPRIEDADE_RURAL_REMETENTE").toInt() == 1) PropriedadeRemetenteExit();
        if (valor("PROPRIEDADE_RURAL_DESTINATARIO").toInt() == 1) PropriedadeDestinatarioExit();
        if (!vazio(valor("TRANSPORTADORA"))) TransportadoraExit();
        if (!vazio(valor("SITUACAO_TRIBUTACAO_ICMS"))) SituacaoTributariaExit();
    }
    AbreNotas();
    RuralClick(true);
    RuralClick(false);
    // With a vehicle code the plate data belong to the vehicle's record and stay locked; without
    // one they are typed by hand.
    habilitaVeiculo(vazio(valor("CODIGO_VEICULO")));
    // A released bill can be looked at but not changed. The third page itself stays enabled, with
    // just its goods box and note buttons locked, so the notes can still be browsed.
    const bool liberado = valor("LIBERADO").toInt() == 1;
    for (QWidget* w : {static_cast<QWidget*>(TabSheet1), static_cast<QWidget*>(TabSheet2),
                       static_cast<QWidget*>(GroupBox_Mercadoria), static_cast<QWidget*>(B_AdicionaNota),
                       static_cast<QWidget*>(B_ModificaNota), static_cast<QWidget*>(B_ExcluiNota)})
        w->setEnabled(!liberado);
}

// ---- parties

void TF_Fretes_CTRC_Detalhe::RemetenteExit() {
    // A blank or unknown code finds no row, and the labels are then cleared by the empty values.
    const QVariantMap e = linha(
        "SELECT /*PRG #5129*/ NOME, TRIM(ENDERECO || ' ' || NUMERO) ENDERECO, CIDADE, UF, CPF_CNPJ, "
        "RG_INSCRICAO FROM KARVO_VEN.ENTIDADE WHERE ID_ENTIDADE = :ID",
        {{"ID", valor("ID_ENTIDADE_REMETENTE")}});
    Lb_Remetente->setCaption(e.value("NOME").toString());
    // With a rural property chosen, the labels below show the property's data, written by
    // PropriedadeRemetenteExit. Going on would replace them with the entity's own address.
    if (valor("PROPRIEDADE_RURAL_REMETENTE").toInt() == 1 && !vazio(valor("ID_PROPRIEDADE_REMETENTE"))) return;
    Lb_EndRemetente->setCaption(e.value("ENDERECO").toString());
    Lb_CidadeRemetente->setCaption(e.value("CIDADE").toString());
    Lb_UFRemetente->setCaption(e.value("UF").toString());
    Lb_CPFRemetente->setCaption(e.value("CPF_CNPJ").toString());
    Lb_IERemetente->setCaption(e.value("RG_INSCRICAO").toString());
}

// Shows the recipient and, when the code has changed, copies the address into the bill's columns,
// where it can then differ from the registered one.
void TF_Fretes_CTRC_Detalhe::DestinatarioExit() {
    const QVariant id = valor("ID_ENTIDADE_DESTINATARIO");
    const QVariantMap e = linha(
        "SELECT /*PRG #5129*/ NOME, TRIM(ENDERECO || ' ' || NUMERO) ENDERECO, CIDADE, UF, CPF_CNPJ, "
        "RG_INSCRICAO, TIPO_ENTIDADE FROM KARVO_VEN.ENTIDADE WHERE ID_ENTIDADE = :ID",
        {{"ID", id}});
    Lb_Destinatario->setCaption(e.value("NOME").toString());
    // On an existing bill, going from 15 to 22 copies the address, while leaving the field at 15
    // keeps what was saved. On a new bill each exit copies again, replacing an address typed in
    // the meantime. An unknown code copies nothing.
    if (!e.isEmpty() && (novo() || id != destinatarioAnterior_)) {
        poe("ENDERECO_DESTINATARIO", e.value("ENDERECO"));
        poe("CIDADE_DESTINATARIO", e.value("CIDADE"));
        poe("UF_DESTINATARIO", e.value("UF"));
        poe("NOME_DESTINATARIO", e.value("NOME"));
    }
    // Must come after the comparison above, or a changed code would look unchanged and the address
    // would not follow it.
    destinatarioAnterior_ = id;
    Lb_CPFDestinatario->setCaption(e.value("CPF_CNPJ").toString());
    Lb_IEDestinatario->setCaption(e.value("RG_INSCRICAO").toString());
    // The address can be typed only for entities of type "E"; for the others, and when no entity
    // is found, the three edits are locked and grey.
    const bool editavel = e.value("TIPO_ENTIDADE").toString() == u"E";
    for (const char* c : {"ENDERECO_DESTINATARIO", "CIDADE_DESTINATARIO", "UF_DESTINATARIO"}) {
        campo(c)->setReadOnly(!editavel);
        campo(c)->setColor(editavel ? clWindow : clBtnFace);
    }
}

// The name and the registrations are written on each exit, so an unknown code empties them. The
// address is copied under the same condition as the recipient's and otherwise stays as it was.
void TF_Fretes_CTRC_Detalhe::ConsignatarioExit() {
    const QVariant id = valor("ID_ENTIDADE_CONSIGNATARIO");
    const QVariantMap e = linha(
        "SELECT /*PRG #5129*/ NOME, TRIM(ENDERECO || ' ' || NUMERO) ENDERECO, CIDADE, UF, CPF_CNPJ, "
        "RG_INSCRICAO FROM KARVO_VEN.ENTIDADE WHERE ID_ENTIDADE = :ID",
        {{"ID", id}});
    poe("NOME_CONSIGNATARIO", e.value("NOME"));
    if (!e.isEmpty() && (novo() || id != consignatarioAnterior_)) {
        poe("ENDERECO_CONSIGNATARIO", e.value("ENDERECO"));
        poe("CIDADE_CONSIGNATARIO", e.value("CIDADE"));
        poe("UF_CONSIGNATARIO", e.value("UF"));
    }
    consignatarioAnterior_ = id;
    poe("CPF_CNPJ_CONSIGNATARIO", e.value("CPF_CNPJ"));
    poe("RG_INSC_CONSIGNATARIO", e.value("RG_INSCRICAO"));
}

namespace {
// The city comes through the property's postal code, and the left joins still return a property
// without one, with city and state null. The property's own CNPJ is preferred, then the CPF or
// CNPJ of the entity that owns it.
QVariantMap propriedade(const QVariant& id) {
    return linha(
        "SELECT /*PRG #5129*/ P.DESCRICAO, C.NOME CIDADE, C.UF, NVL(P.CNPJ, E.CPF_CNPJ) CPF, P.INSCRICAO_ESTADUAL "
        "FROM KARVO_PEC.PROPRIEDADE_RURAL P JOIN KARVO_VEN.ENTIDADE E ON E.ID_ENTIDADE = P.ID_ENTIDADE "
        "LEFT JOIN KARVO_FIN.CEP CE ON CE.CEP = P.CEP LEFT JOIN KARVO_FIN.CIDADE C ON C.CODIGO_CIDADE = CE.CODIGO_CIDADE "
        "WHERE P.ID_PROPRIEDADE_RURAL = :ID",
        {{"ID", id}});
}
}  // namespace

void TF_Fretes_CTRC_Detalhe::PropriedadeRemetenteExit() {
    const QVariantMap p = propriedade(valor("ID_PROPRIEDADE_REMETENTE"));
    // Without a property the labels keep the entity's data that RemetenteExit put there.
    if (p.isEmpty()) return;
    Lb_EndRemetente->setCaption(p.value("DESCRICAO").toString());
    Lb_CidadeRemetente->setCaption(p.value("CIDADE").toString());
    Lb_UFRemetente->setCaption(p.value("UF").toString());
    Lb_CPFRemetente->setCaption(p.value("CPF").toString());
    Lb_IERemetente->setCaption(p.value("INSCRICAO_ESTADUAL").toString());
}

// As for the sender, but the recipient's address lives in columns: it is written on a new bill or
// for a changed property, so that opening a saved bill leaves its address untouched. The
// property's description takes the place of the street.
void TF_Fretes_CTRC_Detalhe::PropriedadeDestinatarioExit() {
    const QVariant id = valor("ID_PROPRIEDADE_DESTINATARIO");
    const QVariantMap p = propriedade(id);
    if (p.isEmpty()) return;
    if (novo() || id != propriedadeAnterior_) {
        poe("ENDERECO_DESTINATARIO", p.value("DESCRICAO"));
        poe("CIDADE_DESTINATARIO", p.value("CIDADE"));
        poe("UF_DESTINATARIO", p.value("UF"));
    }
    propriedadeAnterior_ = id;
    Lb_CPFDestinatario->setCaption(p.value("CPF").toString());
    Lb_IEDestinatario->setCaption(p.value("INSCRICAO_ESTADUAL").toString());
}

// Shows or hides the property edit and its button with the check box. FormShow calls it for both
// parties to set the starting state, so it has to work without a click too.
void TF_Fretes_CTRC_Detalhe::RuralClick(bool remetente) {
    TDBCheckBox* c = remetente ? CB_RuralRemetente : CB_RuralDestinatario;
    const char* coluna = remetente ? "ID_PROPRIEDADE_REMETENTE" : "ID_PROPRIEDADE_DESTINATARIO";
    const bool marcado = c->Checked();
    campo(coluna)->setVisible(marcado);
    busca(coluna)->setVisible(marcado);
    // Unchecking drops the property key, so a hidden field does not keep a value the user can no
    // longer see. The state test matters because FormShow also comes here for a bill that is only
    // being viewed.
    if (!marcado && !vazio(valor(coluna)) && DS_Fretes->DataSet() &&
        (DS_Fretes->DataSet()->State() == dsEdit || DS_Fretes->DataSet()->State() == dsInsert))
        poe(coluna, QVariant());
}

// ---- vehicle, carrier, driver

void TF_Fretes_CTRC_Detalhe::habilitaVeiculo(bool habilitado) {
    // Locks or opens the data that a registered vehicle supplies. The grey colour shows the user
    // which fields are locked.
    for (const char* c : {"MARCA_VEICULO", "PLACA", "UF_PLACA", "PLACA_CARRETA", "ID_CIDADE_PLACA"}) {
        campo(c)->setReadOnly(!habilitado);
        campo(c)->setColor(habilitado ? clWindow : clBtnFace);
    }
    // F3 in the field obeys this as well, because the key handler set in ligaPesquisas tests
    // whether the button is enabled.
    busca("UF_PLACA")->setEnabled(habilitado);
    // The plate city stays open to the user once a vehicle is known.
    if (!habilitado) {
        campo("ID_CIDADE_PLACA")->setReadOnly(false);
        campo("ID_CIDADE_PLACA")->setColor(clWindow);
    }
    busca("ID_CIDADE_PLACA")->setEnabled(true);
}

// Copies the vehicle's data into the bill. A blank code is allowed and opens the plate fields for
// typing; an unknown one shows a message, returns to the field and aborts.
void TF_Fretes_CTRC_Detalhe::VeiculoExit() {
    const QVariant codigo = valor("CODIGO_VEICULO");
    if (vazio(codigo)) {
        habilitaVeiculo(true);
        return;
    }
    const QVariantMap e = linha(
        "SELECT /*PRG #5129*/ SUBSTR(E.DESCRICAO, 1, 30) DESCRICAO, E.PLACA, E.UF_PLACA, "
        "E.PLACA_CARRETA, M.DESCRICAO MARCA FROM KARVO_FRO.EQUIPAMENTO E "
        "LEFT JOIN KARVO_FRO.MARCA M ON M.CODIGO_MARCA = E.CODIGO_MARCA WHERE E.CODIGO_EQUIPAMENTO = :C",
        {{"C", codigo}});
    if (e.isEmpty() || vazio(e.value("DESCRICAO"))) {
        habilitaVeiculo(true);
        MessageDlg(QString::fromUtf8("O veículo informado não existe cadastrado no módulo patrimonial!"), mtError,
                   mbOK);
        campo("CODIGO_VEICULO")->setFocus();
        throw EAbort();
    }
    poe("DESCRICAO_VEICULO", e.value("DESCRICAO"));
    // The brand decides whether the record is used. With one, brand and plates are copied and
    // locked; without one, only the description is taken and the fields stay open with what they
    // hold.
    if (!e.value("MARCA").isNull()) {
        // Cut to 15 characters: a brand name of 20 loses its last 5.
        poe("MARCA_VEICULO", e.value("MARCA").toString().left(15));
        poe("PLACA", e.value("PLACA"));
        poe("UF_PLACA", e.value("UF_PLACA"));
        poe("PLACA_CARRETA", e.value("PLACA_CARRETA"));
        habilitaVeiculo(false);
    } else {
        habilitaVeiculo(true);
    }
    // The plate city is not part of the vehicle look-up, so the cursor goes there next for the
    // user to fill it in.
    if (campo("ID_CIDADE_PLACA")->isVisible()) campo("ID_CIDADE_PLACA")->setFocus();
}

void TF_Fretes_CTRC_Detalhe::TransportadoraExit() {
    Lb_Transportadora->setCaption(BuscaCampo("KARVO_VEN.TRANSPORTADORA", "RAZAO_SOCIAL", "SEQUENCIAL_TRANSPORTADORA",
                                             QString(), valor("TRANSPORTADORA"))
                                      .toString());
}

// A blank state is accepted. An unknown one gives a message and aborts, but the typed text is left
// in the column for correction.
void TF_Fretes_CTRC_Detalhe::UFPlacaExit() {
    const QString uf = valor("UF_PLACA").toString().trimmed();
    if (uf.isEmpty()) return;
    if (vazio(BuscaCampo("KARVO_MAT.ESTADO", "NOME", "UF", QString(), uf))) {
        MessageDlg(QString::fromUtf8("Unidade de Federação não localizada! Verifique se foi informada corretamente."),
                   mtInformation, mbOK);
        throw EAbort();
    }
}

// Serves the plate, collection and delivery cities alike, with the column and its label as
// arguments. The label reads like "SANTOS - SP"; a code that is not found clears it.
void TF_Fretes_CTRC_Detalhe::CidadeExit(const char* coluna, TLabel* rotulo) {
    const QVariantMap c = linha("SELECT NOME, UF FROM KARVO_FIN.CIDADE WHERE CODIGO_CIDADE = :C",
                                {{"C", valor(coluna)}});
    rotulo->setCaption(c.isEmpty() ? QString()
                                   : c.value("NOME").toString() + QStringLiteral(" - ") + c.value("UF").toString());
}

// The name is copied into the bill's own column, which the read-only edit beside the code shows.
void TF_Fretes_CTRC_Detalhe::MotoristaExit() {
    poe("NOME_MOTORISTA",
        BuscaCampo("KARVO_RH.FUNCIONARIO", "NOME", "CODIGO_FUNCIONARIO", QString(), valor("CODIGO_MOTORISTA")));
}

// ---- freight composition

void TF_Fretes_CTRC_Detalhe::PrecoEnter() { v_old_id_preco_frete = valor("ID_PRECO_FRETE"); }

// Loads the chosen price: its value into Valor_Frete, its freight type and possibly its toll into
// the bill, then recalculates the total. SubtotalEnter later uses Valor_Frete, so that value must
// be current before the subtotal is entered.
void TF_Fretes_CTRC_Detalhe::PrecoExit() {
    const QVariant preco = valor("ID_PRECO_FRETE");
    // Its destructor sets InicForm to false on each way out: the early return, the abort and the
    // normal end. Setting it by hand at the end would miss the first two.
    struct Fim {
        bool* inic;
        ~Fim() { *inic = false; }
    } fim{&InicForm};
    // With no price, Valor_Frete becomes 0 and SubtotalEnter then leaves a typed subtotal alone.
    if (vazioOuZero(preco)) {
        Valor_Frete = 0;
        return;
    }
    // The company is part of the search, so a price code that exists only for another company is
    // refused as invalid.
    const QVariantMap p = linha(
        "SELECT /*PRG #5129*/ NVL(VALOR_FRETE, 0) VALOR_FRETE, NVL(VALOR_PEDAGIO, 0) VALOR_PEDAGIO, "
        "COMPLEMENTO_CIDADE, TIPO_FRETE FROM KARVO_PEC.PRECO_FRETE "
        "WHERE ID_PRECO_FRETE = :P AND CODIGO_EMPRESA = :E",
        {{"P", preco}, {"E", lista()->empresa()}});
    if (p.isEmpty()) {
        MessageDlg(QString::fromUtf8("Código preço frete inválido"), mtError, mbOK);
        // Cleared before the abort, so that the refused code does not remain in the bill.
        poe("ID_PRECO_FRETE", QVariant());
        campo("ID_PRECO_FRETE")->setFocus();
        throw EAbort();
    }
    Valor_Frete = p.value("VALOR_FRETE").toDouble();
    Lb_Preco->setCaption(p.value("COMPLEMENTO_CIDADE").toString());
    poe("TIPO_PRECO", p.value("TIPO_FRETE"));
    // The toll is replaced only when the user has changed the price. Opening a bill with price 7
    // keeps its toll, leaving the field at 7 keeps it too, and changing 7 to 9 takes the toll of
    // price 9.
    if (!InicForm && preco.toString() != v_old_id_preco_frete.toString())
        poe("VALOR_PEDAGIO", p.value("VALOR_PEDAGIO"));
    // Brazilian format whatever the machine's settings: 1234.5 is shown as 1.234,50.
    Lb_ValorTonelada->setCaption(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(Valor_Frete, 'f', 2));
    if (isVisible() && campo("VALOR_SUBTOTAL")->isVisible()) campo("VALOR_SUBTOTAL")->setFocus();
    Calcula_Total();
}

// Needs both a price and a weight above zero; otherwise the subtotal stays as typed. When both are
// there, each entry into the field calculates it again and replaces a value typed before.
void TF_Fretes_CTRC_Detalhe::SubtotalEnter() {
    const double peso = valor("PESO_FRETE").toDouble();
    if (Valor_Frete > 0 && peso > 0) poe("VALOR_SUBTOTAL", SubtotalFrete(peso, Valor_Frete));
}

// Feeds the parts to the shared rule and stores base and total. Outside insert or edit it does
// nothing, which lets PrecoExit call it while FormShow is just displaying a bill. Blank parts
// count as 0.
void TF_Fretes_CTRC_Detalhe::Calcula_Total() {
    TDataSet* d = DS_Fretes->DataSet();
    if (!d || (d->State() != dsEdit && d->State() != dsInsert)) return;
    ComposicaoFrete c;
    c.subtotal = valor("VALOR_SUBTOTAL").toDouble();
    c.secCat = valor("VALOR_SEC_CAT").toDouble();
    c.despesas = valor("VALOR_DESPESAS").toDouble();
    c.pedagio = valor("VALOR_PEDAGIO").toDouble();
    c.outros = valor("VALOR_OUTROS").toDouble();
    c.icms = valor("VALOR_ICMS").toDouble();
    // The namespace is needed: inside the class the plain name would mean this method. The second
    // argument tells the rule whether the company's parameter ICMS_PAGO_TOMADOR is set.
    const TotaisFrete t = shipments::Calcula_Total(c, lista()->Parametros.ICMS_PAGO_TOMADOR != 0);
    poe("BASE_CALCULO", Arredonda(2, t.base));
    poe("VALOR_TOTAL", Arredonda(2, t.total));
}

// Works from the base already stored, so Calcula_Total must have run before. With a blank or zero
// base or rate it returns early and VALOR_ICMS keeps its previous value.
void TF_Fretes_CTRC_Detalhe::AliquotaExit() {
    const QVariant base = valor("BASE_CALCULO"), aliquota = valor("ALIQUOTA");
    if (vazioOuZero(base) || vazioOuZero(aliquota)) return;
    poe("VALOR_ICMS", IcmsFrete(base.toDouble(), aliquota.toDouble()));
}

void TF_Fretes_CTRC_Detalhe::SituacaoTributariaExit() {
    const QVariantMap s = linha(
        "SELECT DESCRICAO, NVL(CODIGO_TIPO_REDUCAO, 0) REDUCAO FROM KARVO_FIS.SITUACAO_TRIBUTARIA "
        "WHERE CODIGO_SITUACAO_TRIBUTARIA = :C",
        {{"C", valor("SITUACAO_TRIBUTACAO_ICMS")}});
    Lb_SituacaoTributaria->setCaption(s.value("DESCRICAO").toString());
    // A nonzero reduction type opens the reduction rate, and ValidaFrete then requires it for CT-e
    // companies. An unknown code counts as no reduction and locks the field.
    const bool reduz = s.value("REDUCAO").toInt() != 0;
    campo("ALIQUOTA_REDUCAO")->setReadOnly(!reduz);
    campo("ALIQUOTA_REDUCAO")->setColor(reduz ? clWindow : clBtnFace);
}

void TF_Fretes_CTRC_Detalhe::NaturezaCargaExit() {
    const QVariant natureza = valor("ID_NATUREZA_CARGA");
    // Unlike most fields here, this one cannot be left blank: the abort stops the exit.
    if (vazio(natureza)) {
        MessageDlg(QString::fromUtf8("A Natureza da Carga é de preenchimento Obrigatório!"), mtInformation, mbOK);
        throw EAbort();
    }
    Lb_Natureza->setCaption(
        BuscaCampo("KARVO_PEC.NATUREZA_CARGA", "DESCRICAO", "ID_NATUREZA_CARGA", QString(), natureza).toString());
    v_new_natureza_carga = natureza;
    // The CFOP is looked up again only when the nature differs from the one the bill had on
    // opening, so a saved CFOP is kept. On a new bill the old value is blank, and any chosen
    // nature starts the look-up.
    if (v_new_natureza_carga.toString() != v_old_natureza_carga.toString()) Frete_Natureza_Operacao();
}

// Proposes the CFOP for the route between two states. Sender and recipient must be filled in
// first, since the sender's state comes from a label and the recipient's from its column. A
// missing state, which a lone "-" also counts as, aborts.
void TF_Fretes_CTRC_Detalhe::Frete_Natureza_Operacao() {
    const QString ufRemetente = Lb_UFRemetente->Caption().trimmed();
    const QString ufDestinatario = valor("UF_DESTINATARIO").toString().trimmed();
    const QVariant quemPaga = valor("QUEMPAGA");
    if (ufRemetente.isEmpty() || ufRemetente == u"-") {
        ShowMessage(QString::fromUtf8("U.F. do Remetente inexistente ou não Informado!"));
        throw EAbort();
    }
    if (ufDestinatario.isEmpty() || ufDestinatario == u"-") {
        ShowMessage(QString::fromUtf8("U.F. do Destinatário inexistente ou não Informado!"));
        throw EAbort();
    }
    // Accepts 0 to 3. The blank test has to come first, because toInt() turns a blank into 0,
    // which would pass as "Pago".
    if (vazio(quemPaga) || quemPaga.toInt() < 0 || quemPaga.toInt() > 3) {
        ShowMessage(QString::fromUtf8("Tipo de Frete(Pago/A Pagar) não Informado!"));
        throw EAbort();
    }
    const QVariant cfop = sessao().scalar(
        "SELECT CODIGO_NATUREZA_OPERACAO FROM KARVO_VEN.NATUREZA_OPERACAO_FRETE "
        "WHERE UF_REMETENTE = :R AND UF_DESTINATARIO = :D",
        {{"R", ufRemetente}, {"D", ufDestinatario}});
    // When no CFOP is registered for the pair of states, the one in the bill stays and the user
    // can type it.
    if (!cfop.isNull()) poe("CODIGO_NATUREZA_OPERACAO", cfop);
}

void TF_Fretes_CTRC_Detalhe::EmissaoExit() {
    // Fills the return date only when it is blank, so a date the user entered is kept. ValidaFrete
    // repeats this for a bill saved without leaving the date field.
    if (vazio(valor("DATA_RETORNO")) && !vazio(valor("DATA_EMISSAO"))) poe("DATA_RETORNO", valor("DATA_EMISSAO"));
}

// ---- observations

void TF_Fretes_CTRC_Detalhe::ObservacaoPadrao() {
    if (!editando()) return;
    const QString texto = valor("OBSERVACAO").toString();
    // The limit concerns the text already there, not the result: with 92 characters the standard
    // text is still added, with 93 it is refused.
    if (texto.size() > 92) {
        ShowMessage(QString::fromUtf8("Não há espaço suficiente para colar a Observação padrão!!!"));
        return;
    }
    const QString padrao = lista()->Parametros.OBSERVACAO_CTRC;
    poe("OBSERVACAO", texto.isEmpty() ? padrao : texto + QLatin1Char('\n') + padrao);
}

void TF_Fretes_CTRC_Detalhe::CondicoesEspeciais() {
    if (!editando()) return;
    // Only bills whose transported note is the company's own go on, since the query below looks up
    // the products of that note.
    if (valor("NOTA_PROPRIA").toInt() != 1) return;
    // Sorted, so "CONGELADO" comes before "RESFRIADO". Only the first row is read below, and a
    // note that carries both kinds of product gets the frozen instruction.
    auto q = sessao().prepare(
        "SELECT DISTINCT TRIM(T.DESCRICAO) FROM KARVO_MAT.NOTA_SAIDA N "
        "JOIN KARVO_VEN.ITEM_SAIDA_PRODUTO I ON I.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA "
        "JOIN KARVO_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO "
        "JOIN KARVO_VEN.TIPO_CONSERVACAO T ON T.ID_TIPO_CONSERVACAO = P.ID_TIPO_CONSERVACAO "
        "WHERE N.NOTA_SAIDA = :N AND TRIM(T.DESCRICAO) IN ('RESFRIADO', 'CONGELADO') ORDER BY 1");
    q->bind("N", valor("NOTA_SAIDA_TRANSPORTADA"));
    q->execute();
    QString linhaObs;
    if (q->next()) {
        const QString tipo = q->value(0).toString();
        linhaObs = tipo == u"CONGELADO" ? QStringLiteral("MANTER CONGELADO DE -25C A -15C ")
                                        : QStringLiteral("MANTER RESFRIADO DE 0C A 5C ");
    }
    const QString texto = valor("OBSERVACAO").toString();
    poe("OBSERVACAO", texto.isEmpty() ? linhaObs : texto + QLatin1Char('\n') + linhaObs);
}

// ---- validation before the list posts the bill

void TF_Fretes_CTRC_Detalhe::ValidaFrete() {
    // Checks the bill and completes some columns on the way. The first failed check shows its
    // message, puts the cursor on the field and aborts, so later steps do not run. Two checks only
    // ask, and anything but Yes aborts as well.
    TDataSet* d = DS_Fretes->DataSet();
    TF_Fretes_CTRC* l = lista();
    const ParametrosFrete& par = l->Parametros;
    hostdb::Session& s = sessao();
    // Done before the checks and without a message, so a blank return date never stops the bill;
    // it simply takes the issue date.
    if (vazio(valor("DATA_RETORNO"))) poe("DATA_RETORNO", valor("DATA_EMISSAO"));
    if (vazio(valor("NUMERO_CTRC")))
        recusa(QString::fromUtf8("É necessário Informar o número CTRC!"), 0, campo("NUMERO_CTRC"));
    if (vazio(valor("DATA_EMISSAO")))
        recusa(QString::fromUtf8("É necessário Informar a data de Emissão!"), 0,
               findChild<QWidget*>("DBDateEdit_Emissao"));
    // Read once and used twice below: for the reduction rate and to tell whether the code exists.
    // It stays empty when the code is blank or unknown.
    QVariantMap situacao;
    if (!vazio(valor("SITUACAO_TRIBUTACAO_ICMS")))
        situacao = linha(
            "SELECT NVL(CODIGO_TIPO_REDUCAO, 0) REDUCAO FROM KARVO_FIS.SITUACAO_TRIBUTARIA "
            "WHERE CODIGO_SITUACAO_TRIBUTARIA = :C",
            {{"C", valor("SITUACAO_TRIBUTACAO_ICMS")}});
    // These fields are demanded only from companies that use CT-e. The checks that hold for the
    // others too come further down.
    if (par.UTILIZA_CTE == 1) {
        // The table's order is the order in which the user meets the messages, and pagina is the
        // index of the page that holds the field.
        const struct {
            const char* coluna;
            const char* mensagem;
            int pagina;
        } exigidos[] = {{"ID_CIDADE_COLETA", "É necessário Informar o Local de Coleta!", 1},
                        {"TOTAL_FATURA", "É necessário Informar o Valor da Fatura!", 2},
                        {"ID_CIDADE_ENTREGA", "É necessário Informar o Local da Entrega!", 1},
                        {"ID_ENTIDADE_REMETENTE", "É necessário Informar dados do Remetente!", 0},
                        {"ID_ENTIDADE_DESTINATARIO", "É necessário Informar dados do Destinatário!", 0},
                        {"SITUACAO_TRIBUTACAO_ICMS", "É necessário Informar a Situação Tributária do ICMS!", 0}};
        for (const auto& e : exigidos)
            if (vazio(valor(e.coluna))) recusa(QString::fromUtf8(e.mensagem), e.pagina, campo(e.coluna));
        if (situacao.value("REDUCAO").toInt() != 0 && valor("ALIQUOTA_REDUCAO").toDouble() == 0)
            recusa(QString::fromUtf8("É necessário informar o campo Alíquota de Redução!"), 0,
                   campo("ALIQUOTA_REDUCAO"));
        if (vazio(valor("CODIGO_NATUREZA_OPERACAO")))
            recusa(QString::fromUtf8("É necessário Informar o CFOP."), 0, campo("CODIGO_NATUREZA_OPERACAO"));
        // Tests for blank and not for zero, because 0 is the valid choice "Pago".
        if (vazio(valor("QUEMPAGA")))
            recusa(QString::fromUtf8("É necessário Informar o campo Quem Paga do Frete!"), 0, RG_Frete);
        if (vazio(valor("CODIGO_VEICULO")))
            recusa(QString::fromUtf8("É necessário Informar o campo Código Veículo!"), 0, campo("CODIGO_VEICULO"));
        // Reached with a code that was typed but is not in the table. The reduction check above
        // lets it pass, since a missing row reads as reduction 0.
        if (situacao.isEmpty())
            recusa(QString::fromUtf8("Situação Tributária ICMS inexistente !"), 0, campo("SITUACAO_TRIBUTACAO_ICMS"),
                   mtError);
    }
    poe("OBSERVACAO", valor("OBSERVACAO").toString().toUpper());
    poe("CODIGO_EMPRESA", l->empresa());
    // Only changes to an existing bill are marked with the user and ALTERADO; a new bill is not an
    // alteration.
    if (d->State() != dsInsert) {
        poe("USUARIO_ALTERACAO", UsuarioAtual());
        poe("ALTERADO", 1);
    }
    // Required of any company, and here 0 counts as missing too. A collection city of 0 passes the
    // CT-e list above, which looks only for blanks, and is refused at this point.
    const struct {
        const char* coluna;
        const char* mensagem;
        int pagina;
    } todos[] = {{"ID_ENTIDADE_REMETENTE", "O campo Entidade do Remetente não foi informado!", 0},
                 {"ID_ENTIDADE_DESTINATARIO", "O campo Entidade do Destinatário não foi informado!", 0},
                 {"ID_NATUREZA_CARGA", "O campo Natureza Carga não foi informado!", 2},
                 {"ID_CIDADE_COLETA", "O campo Local de Coleta não foi informado!", 1},
                 {"ID_CIDADE_ENTREGA", "O campo Local de Entrega não foi informado!", 1}};
    for (const auto& e : todos)
        if (vazioOuZero(valor(e.coluna))) recusa(QString::fromUtf8(e.mensagem), e.pagina, campo(e.coluna));
    if (vazio(valor("CODIGO_NATUREZA_OPERACAO")))
        recusa(QString::fromUtf8("O campo CFOP não foi informado!"), 0, campo("CODIGO_NATUREZA_OPERACAO"));
    // The CFOP must exist as an outgoing operation, marked 'S', which is the same condition its
    // search window uses.
    if (s.scalar(
             "SELECT COUNT(*) FROM KARVO_MAT.NATUREZA_OPERACAO WHERE CODIGO_NATUREZA_OPERACAO = :C AND OPERACAO = 'S'",
             {{"C", valor("CODIGO_NATUREZA_OPERACAO")}})
            .toInt() == 0)
        recusa(QString::fromUtf8("Natureza de Operação inexistente !"), 0, campo("CODIGO_NATUREZA_OPERACAO"), mtError);
    // Counts the trip only if driver and plate match the bill. NVL makes two missing values equal:
    // a trip and a bill both without a driver compare -1 with -1. A mismatch is not an error, so
    // the user may confirm and go on.
    if (!vazio(valor("ID_VIAGEM_TRANSPORTADORA")) &&
        s.scalar("SELECT COUNT(*) FROM KARVO_VEN.VIAGEM_TRANSPORTADORA WHERE ID_VIAGEM_TRANSPORTADORA = :V "
                 "AND NVL(CODIGO_MOTORISTA, -1) = NVL(:M, -1) AND NVL(PLACA, ' ') = NVL(:P, ' ')",
                 {{"V", valor("ID_VIAGEM_TRANSPORTADORA")}, {"M", valor("CODIGO_MOTORISTA")}, {"P", valor("PLACA")}})
                .toInt() == 0 &&
        MessageDlg(QString::fromUtf8(
                       "Esta viagem não possui a mesma placa e motorista informados no CTRC. Deseja Continuar? "),
                   mtConfirmation, mbYesNo) != mrYes)
        throw EAbort();
    // CT-e companies need the carrier registration (RNTRC) on the vehicle's record. A code that
    // has no record is not refused here; VeiculoExit deals with that when the field is left.
    if (!vazio(valor("CODIGO_VEICULO")) && par.UTILIZA_CTE == 1) {
        const QVariantMap e = linha("SELECT RNTRC FROM KARVO_FRO.EQUIPAMENTO WHERE CODIGO_EQUIPAMENTO = :C",
                                    {{"C", valor("CODIGO_VEICULO")}});
        if (!e.isEmpty() && vazio(e.value("RNTRC")))
            recusa(QString::fromUtf8(
                       "É necessário cadastrar Registro Nacional de Transportadores(RNTRC) no cadastro de Bens!"),
                   0, campo("CODIGO_VEICULO"), mtError);
    }
    // MAX with NVL always returns a number, 0 when the company has no freight category, so the
    // question below is then not asked.
    const int registro70 =
        s.scalar(
             "SELECT NVL(MAX(C.REGISTRO_70), 0) FROM KARVO_VEN.CATEGORIA_PEDIDO C "
             "JOIN KARVO_VEN.PARAMETROS P ON P.CATEGORIA_FRETE_SAIDA = C.SEQUENCIAL_CATEGORIA_PEDIDO "
             "WHERE P.CODIGO_EMPRESA = :E",
             {{"E", l->empresa()}})
            .toInt();
    // Asks only when the category is flagged and at least one of the four note fields is blank.
    // The flag is tested first, so companies without it never see the question.
    if (registro70 == 1 &&
        (vazio(valor("SERIE_NF_TRANSPORTADA")) || vazio(valor("EMISSAO_NF_TRANSPORTADA")) ||
         vazio(valor("TOTAL_NF_TRANSPORTADA")) || vazio(valor("MODELO_NF_TRANSPORTADA"))) &&
        MessageDlg(
            QString::fromUtf8(
                "A Categoria de pedido dos parâmetros de venda referente a saídas de fretes está parametrizada para "
                "gerar o arquivo 70 do Sintegra,e está faltando informar alguns campos referente a nota fiscal "
                "transportada, essas informações são necessárias para geração do Sintegra. Deseja Continuar? "),
            mtConfirmation, mbYesNo) != mrYes)
        throw EAbort();
}

// ---- transported notes

void TF_Fretes_CTRC_Detalhe::AdicionaNotaClick() {
    // A bill being edited is saved before the note, so its row is stored when the note refers to
    // it, and is then put back in edit so the user can go on. If saving aborts, the notes form
    // does not open.
    TDataSet* d = DS_Fretes->DataSet();
    if (d && (d->State() == dsEdit || d->State() == dsInsert)) {
        Grava();
        d->Edit();
    }
    F_Frete_CTRC_Nota->DS_FreteCTRCNota->setDataSet(Q_FreteCTRCNota);
    F_Frete_CTRC_Nota->NovoRegistro(Q_FreteCTRCNota);
    // Reopening replaces the row as the form left it with the stored one, including the
    // descriptions the query computes.
    AbreNotas();
}

void TF_Fretes_CTRC_Detalhe::ModificaNotaClick() {
    // With no note there is no current row to change, so the button does nothing.
    if (Q_FreteCTRCNota->IsEmpty()) return;
    F_Frete_CTRC_Nota->DS_FreteCTRCNota->setDataSet(Q_FreteCTRCNota);
    F_Frete_CTRC_Nota->AlteraRegistro(Q_FreteCTRCNota);
    AbreNotas();
}

void TF_Fretes_CTRC_Detalhe::ExcluiNotaClick() {
    if (Q_FreteCTRCNota->IsEmpty()) return;
    F_Frete_CTRC_Nota->ExcluiRegistro(Q_FreteCTRCNota);
    // Reads the list again, so that the grid shows what the database holds after the removal.
    AbreNotas();
}

// ---- searches (the button, or F3 in the field)

void TF_Fretes_CTRC_Detalhe::ligaPesquisas() {
    // Lists only entities of the types set up for the connected database user (USER). DISTINCT is
    // needed because an entity with several relationships would otherwise appear once for each.
    const QString entidades = QString::fromUtf8(
        "SELECT DISTINCT /*PRG #5129*/ E.ID_ENTIDADE \"Código\", E.NOME \"Razão Social\", E.CPF_CNPJ \"CPF / CNPJ\" "
        "FROM KARVO_VEN.ENTIDADE E JOIN KARVO_VEN.RELACIONAMENTO_ENTIDADE R ON R.ID_ENTIDADE = E.ID_ENTIDADE "
        "WHERE R.ID_TIPO_ENTIDADE IN (SELECT I.ID_TIPO_ENTIDADE FROM KARVO_VEN.ITEM_SETUP_ENTIDADE I "
        "JOIN KARVO_VEN.SETUP_ENTIDADE S ON S.ID_SETUP_ENTIDADE = I.ID_SETUP_ENTIDADE WHERE S.USERNAME = USER) "
        "ORDER BY 2");
    // Limited to the properties of one entity. The click handler fills :entidade from the party's
    // code, so the sender or recipient has to be chosen before its property.
    const QString propriedades = QString::fromUtf8(
        "SELECT /*PRG #5129*/ P.DESCRICAO \"Propriedade\", C.NOME \"Cidade\", C.UF \"UF\", P.ID_PROPRIEDADE_RURAL \"Id\" "
        "FROM KARVO_PEC.PROPRIEDADE_RURAL P LEFT JOIN KARVO_FIN.CEP CE ON CE.CEP = P.CEP "
        "LEFT JOIN KARVO_FIN.CIDADE C ON C.CODIGO_CIDADE = CE.CODIGO_CIDADE WHERE P.ID_ENTIDADE = :entidade ORDER BY 1, 2");
    const QString cidades = QString::fromUtf8(
        "SELECT /*PRG #5129*/ CODIGO_CIDADE \"Código\", NOME \"Cidade\", UF \"UF\" FROM KARVO_FIN.CIDADE ORDER BY 2");
    // One search: the field it fills, its SQL, the position of the key among the result columns,
    // counted from 1, and what to run afterwards. The vehicle search lists description, code and
    // plate, so its key is column 2; the property search has its key in column 4.
    struct Pesquisa {
        const char* coluna;
        QString sql;
        int resultado;
        bool palavra;
        const char* entidade;  // the entity whose properties are searched
        std::function<void()> saida;
    };
    // A column listed here works only if the base constructor made its edit with a search button.
    // The trip and the CFOP have an empty last member, so after their search nothing runs until
    // the field itself is left.
    const std::vector<Pesquisa> pesquisas{
        {"ID_ENTIDADE_REMETENTE", entidades, 1, true, nullptr, [this] { RemetenteExit(); }},
        {"ID_ENTIDADE_DESTINATARIO", entidades, 1, true, nullptr, [this] { DestinatarioExit(); }},
        {"ID_ENTIDADE_CONSIGNATARIO", entidades, 1, true, nullptr, [this] { ConsignatarioExit(); }},
        {"ID_PROPRIEDADE_REMETENTE", propriedades, 4, false, "ID_ENTIDADE_REMETENTE",
         [this] { PropriedadeRemetenteExit(); }},
        {"ID_PROPRIEDADE_DESTINATARIO", propriedades, 4, false, "ID_ENTIDADE_DESTINATARIO",
         [this] { PropriedadeDestinatarioExit(); }},
        {"CODIGO_VEICULO",
         QString::fromUtf8(
             "SELECT /*PRG #5129*/ SUBSTR(DESCRICAO, 1, 30) \"Descrição\", CODIGO_EQUIPAMENTO \"Código\", "
             "PLACA \"Placa\" FROM KARVO_FRO.EQUIPAMENTO ORDER BY 1"),
         2, false, nullptr, [this] { VeiculoExit(); }},
        {"TRANSPORTADORA",
         QString::fromUtf8("SELECT /*PRG #5129*/ RAZAO_SOCIAL \"Transportadora\", SEQUENCIAL_TRANSPORTADORA \"Código\" "
                           "FROM KARVO_VEN.TRANSPORTADORA ORDER BY 1"),
         2, true, nullptr, [this] { TransportadoraExit(); }},
        {"UF_PLACA",
         QString::fromUtf8("SELECT /*PRG #5129*/ UF \"UF\", NOME \"Estado\" FROM KARVO_MAT.ESTADO ORDER BY 2"), 1, true,
         nullptr, [this] { UFPlacaExit(); }},
        {"ID_CIDADE_PLACA", cidades, 1, true, nullptr, [this] { CidadeExit("ID_CIDADE_PLACA", Lb_CidadePlaca); }},
        {"ID_CIDADE_COLETA", cidades, 1, true, nullptr, [this] { CidadeExit("ID_CIDADE_COLETA", Lb_Coleta); }},
        {"ID_CIDADE_ENTREGA", cidades, 1, true, nullptr, [this] { CidadeExit("ID_CIDADE_ENTREGA", Lb_Entrega); }},
        {"CODIGO_MOTORISTA",
         QString::fromUtf8(
             "SELECT /*PRG #5129*/ CODIGO_FUNCIONARIO \"Código\", NOME \"Motorista\" FROM KARVO_RH.FUNCIONARIO "
             "ORDER BY 2"),
         1, true, nullptr, [this] { MotoristaExit(); }},
        {"ID_VIAGEM_TRANSPORTADORA",
         QString::fromUtf8(
             "SELECT /*PRG #5129*/ ID_VIAGEM_TRANSPORTADORA \"Código\", CODIGO_EMPRESA \"Empresa\", DATA_VIAGEM "
             "\"Data\", PLACA \"Placa\", CODIGO_MOTORISTA \"Motorista\" FROM KARVO_VEN.VIAGEM_TRANSPORTADORA "
             "ORDER BY 3 DESC"),
         1,
         false,
         nullptr,
         {}},
        {"ID_PRECO_FRETE",
         QString::fromUtf8(
             "SELECT /*PRG #5129*/ ID_PRECO_FRETE \"Código\", COMPLEMENTO_CIDADE \"Descrição\", "
             "DECODE(TIPO_FRETE, 1, 'CARNE', 2, 'FARINHA', 3, 'SEBO') \"Tipo Frete\" FROM KARVO_PEC.PRECO_FRETE "
             "WHERE CODIGO_EMPRESA = :empresa ORDER BY 2, 3"),
         1, false, nullptr, [this] { PrecoExit(); }},
        {"SITUACAO_TRIBUTACAO_ICMS",
         QString::fromUtf8("SELECT /*PRG #5129*/ DESCRICAO \"Descrição\", CODIGO_SITUACAO_TRIBUTARIA \"Código\" "
                           "FROM KARVO_FIS.SITUACAO_TRIBUTARIA ORDER BY 1"),
         2, true, nullptr, [this] { SituacaoTributariaExit(); }},
        {"CODIGO_NATUREZA_OPERACAO",
         QString::fromUtf8("SELECT /*PRG #5129*/ NOME \"Nome\", CODIGO_NATUREZA_OPERACAO \"Código\" "
                           "FROM KARVO_MAT.NATUREZA_OPERACAO WHERE OPERACAO = 'S' ORDER BY 1"),
         2,
         true,
         nullptr,
         {}},
        {"ID_NATUREZA_CARGA",
         QString::fromUtf8("SELECT /*PRG #5129*/ ID_NATUREZA_CARGA \"Código\", DESCRICAO \"Descrição\" "
                           "FROM KARVO_PEC.NATUREZA_CARGA WHERE NVL(SITUACAO, 'A') <> 'I' ORDER BY 1"),
         1, false, nullptr, [this] { NaturezaCargaExit(); }},
    };
    for (const Pesquisa& p : pesquisas) {
        TSpeedButton* b = busca(p.coluna);
        TDBEdit* e = campo(p.coluna);
        // An entry without an edit or a button is passed over instead of failing when the form is
        // created.
        if (!b || !e) continue;
        // The entry is captured by copy, because the vector is gone once this method returns while
        // the click handler lives as long as the button.
        b->OnClick = [this, p, e](QObject*) {
            TDataSet* d = DS_Fretes->DataSet();
            // Outside insert or edit the search does not even open, since its result could not be
            // written to the bill.
            if (!d || (d->State() != dsEdit && d->State() != dsInsert)) return;
            // The company is passed to each search, though only the price list's SQL names it; the
            // entity is added just for the property searches.
            hostdb::Params params{{"empresa", lista()->empresa()}};
            if (p.entidade) params.push_back({"entidade", valor(p.entidade)});
            const QVariant v = shipments::PesquisaFrete(p.sql, p.resultado, params, p.palavra);
            // An empty result means there is nothing to write, so the field keeps its value and
            // its handler is not run.
            if (v.isNull()) return;
            poe(p.coluna, v);
            // Setting the value in code is not the same as leaving the field, so the exit handler
            // is called here to refresh labels and dependent columns. It must follow poe(),
            // because it reads the key back from the row.
            if (p.saida) p.saida();
        };
        // F3 goes through the button, so it obeys the same lock: while habilitaVeiculo keeps the
        // button of UF_PLACA disabled, the key does nothing there either.
        e->OnKeyDown = [b](QObject*, int& key, Qt::KeyboardModifiers) {
            if (key == Qt::Key_F3 && b->isEnabled()) b->Click();
        };
    }
}
