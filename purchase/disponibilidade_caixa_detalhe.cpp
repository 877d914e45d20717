/*
 * Shows, for one company, a day-by-day grid of purchase cash against the amounts bought and
 * billed, starting at a base date the user picks. The constructor builds the query, the data
 * source and the banded grid but leaves the query closed. B_LocalizaClick fills its three
 * parameters and opens it, and the AfterOpen handler then formats the fields. The column aliases
 * of the SQL tie the parts together, because the value list, the handler and the grid columns look
 * fields up by the same texts.
 */
#include "purchase/disponibilidade_caixa_detalhe.h"

#include "framework/forms/layout_helpers.h"

#include "framework/routines/u_karvo_lookups.h"

#include <data/data.h>
#include <hostdb/hostdb.h>
#include <ui/controls.h>
#include <ui/dbgrid.h>
#include <ui/services.h>

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// Per working day from the base date, at most 7 within the 30 days after it
// (moved to a working day), with zero rows for days without cash data.
const char* kAlcada = R"(SELECT D.DATA "Data",
       NVL(SUM(A.CAIXA_PREVISTO), 0) "Caixa Previsto",
       NVL(SUM(A.VALOR_COMPRADO), 0) "Valor Comprado",
       NVL(SUM(A.VALOR_FATURADO), 0) "Valor Faturado",
       NVL(SUM(A.VALOR_COMPRADO), 0) + NVL(SUM(A.VALOR_FATURADO), 0) "Total a Pagar",
       NVL(SUM(A.REALIZADO), 0) "Realizado ",
       NVL(SUM(A.CAIXA_DISPONIVEL), 0) "Caixa Disponível",
       MAX(A.ID_ALCADA_COMPRA_DIARIA) "Alçada Compra"
  FROM (SELECT DATA FROM (
          WITH RECURSIVE DIAS(N) AS (SELECT 0 FROM DUAL UNION ALL SELECT N + 1 FROM DIAS WHERE N < 60)
          SELECT TRUNC(:data_base) + N DATA FROM DIAS)
         WHERE DATA <= KARVO_FIN.PKG_FINANCEIRO.DIA_UTIL(:codigo_empresa, TRUNC(:data_base) + 30)
           AND DATA <= :data_fim
           AND KARVO.DIAS_UTEIS(DATA, :codigo_empresa) = 1
         ORDER BY DATA) D
  LEFT OUTER JOIN KARVO_PEC.ALCADA_COMPRA_DIARIA A
    ON A.CODIGO_EMPRESA = :codigo_empresa AND TRUNC(A.DATA) = D.DATA
 GROUP BY D.DATA
 ORDER BY D.DATA)";

// Each text must equal its alias in the SQL, including the trailing space of "Realizado ". The
// list decides which fields get the money format and which columns get a footer sum, so "Data" and
// "Alçada Compra" stay out of it.
constexpr const char* kValores[] = {"Caixa Previsto", "Valor Comprado", "Valor Faturado",
                                    "Total a Pagar",  "Realizado ",     "Caixa Disponível"};
const QString kFormato = QStringLiteral("##,###,##0.00");

}  // namespace

TF_DisponibilidadeCaixaDetalhe::TF_DisponibilidadeCaixaDetalhe(QWidget* owner) : TF_Consult_Form5(owner) {
    setObjectName("F_DisponibilidadeCaixaDetalhe");
    setCaption(QString::fromUtf8("Detalhes Disponibilidade Caixa para os próximos 7 dias úteis"));
    auto* body = new QWidget(this);
    body->setObjectName("Body");
    auto* v = new QVBoxLayout(body);
    v->setContentsMargins(8, 6, 8, 8);
    auto* top = new QHBoxLayout;
    Label1 = fw::label(body, "Label1", "Data Base");
    cxDatalInicioVigencia = new TDateEdit(body);
    cxDatalInicioVigencia->setObjectName("cxDatalInicioVigencia");
    cxDatalInicioVigencia->setFixedWidth(110);
    top->addWidget(Label1);
    top->addWidget(cxDatalInicioVigencia);
    top->addStretch(1);
    v->addLayout(top);
    Q_AlcadaCompraDiaria = new TQuery(this);
    Q_AlcadaCompraDiaria->setObjectName("Q_AlcadaCompraDiaria");
    Q_AlcadaCompraDiaria->setDatabaseName("Data_Base");
    Q_AlcadaCompraDiaria->SQL().setText(QString::fromUtf8(kAlcada));
    // Runs on each opening and sets the formats on the fields of the result just opened.
    Q_AlcadaCompraDiaria->AfterOpen = [](TDataSet* d) {
        for (const char* c : kValores) d->FieldByName(QString::fromUtf8(c))->setDisplayFormat(kFormato);
        if (TField* f = d->FindField("Data")) f->setDisplayFormat("dd/mm/yyyy");
    };
    DS_AlcadaCompraDiaria = new TDataSource(this);
    DS_AlcadaCompraDiaria->setObjectName("DS_AlcadaCompraDiaria");
    DS_AlcadaCompraDiaria->setDataSet(Q_AlcadaCompraDiaria);
    cxGrid1 = new TcxGrid(body);
    cxGrid1->setObjectName("cxGrid1");
    cxGrid1DBBandedTableView1 = new TcxGridDBBandedTableView(cxGrid1);
    cxGrid1DBBandedTableView1->setObjectName("cxGrid1DBBandedTableView1");
    cxGrid1DBBandedTableView1->setDataSource(DS_AlcadaCompraDiaria);
    cxGrid1DBBandedTableView1->setEditing(false);
    TcxGridDBBandedTableView* vista = cxGrid1DBBandedTableView1;
    // Bands are numbered in the order they are added: 0 without a title, 1 "Valor a Pagar", 2
    // without a title. The banda values of the columns below refer to this order.
    vista->AddBand({});
    vista->AddBand(QString::fromUtf8("Valor a Pagar"));
    vista->AddBand({});
    struct Coluna {
        const char* campo;
        int banda;
        int largura;
    };
    for (const Coluna& c : {Coluna{"Data", 0, 90}, Coluna{"Caixa Previsto", 0, 120}, Coluna{"Valor Comprado", 1, 120},
                            Coluna{"Valor Faturado", 1, 120}, Coluna{"Total a Pagar", 1, 120},
                            Coluna{"Realizado ", 2, 110}, Coluna{"Caixa Disponível", 2, 120},
                            Coluna{"Alçada Compra", 2, 90}}) {
        const QString campo = QString::fromUtf8(c.campo);
        TcxGridDBColumn* col = vista->CreateColumn();
        col->setFieldName(campo);
        col->setCaption(campo);
        col->setBandIndex(c.banda);
        col->setWidth(c.largura);
        col->setEditing(false);
        // Hidden, but still a column of the grid bound to its field.
        if (campo == QString::fromUtf8("Alçada Compra")) col->setVisible(false);
        // "Caixa Previsto" is found in the list and gets the footer format; "Data" is not and gets
        // none.
        for (const char* valor : kValores)
            if (campo == QString::fromUtf8(valor)) col->column()->FooterSumFormat = kFormato;
    }
    vista->arrange();
    cxGrid1->setActiveView(vista);
    cxGrid1->setReadOnly(true);
    cxGrid1->table()->setObjectName("cxGrid1Table");
    cxGrid1->table()->setFooter(true);
    v->addWidget(cxGrid1, 1);
    fw::layoutOf(this)->addWidget(body, 1);

    vCodigoEmpresa = EmpresaAtual().toDouble();
    cxDatalInicioVigencia->setDate(DataHoraServidor().date());
    // Attached after the first setDate, so filling in today's date does not run the check.
    cxDatalInicioVigencia->OnChange = [this](QObject* s) { cxDatalInicioVigenciaChange(s); };
    resize(900, 330);
}

void TF_DisponibilidadeCaixaDetalhe::cxDatalInicioVigenciaChange(QObject*) {
    const QDate hoje = DataHoraServidor().date();
    // Compared with the server's date, not the workstation's. With today the 10th, the 9th is
    // refused and the 10th is accepted. An invalid date is passed over. Putting today back cannot
    // warn again, since today is not less than itself.
    if (cxDatalInicioVigencia->Date().isValid() && cxDatalInicioVigencia->Date() < hoje) {
        MessageDlg(QString::fromUtf8("A Data Base não pode ser menor que a data de hoje!"), mtWarning, mbOK);
        cxDatalInicioVigencia->setDate(hoje);
    }
}

void TF_DisponibilidadeCaixaDetalhe::B_LocalizaClick(QObject* Sender) {
    TF_Consult_Form5::B_LocalizaClick(Sender);
    // Closed first, so that Open runs the query again with the new parameter values.
    Q_AlcadaCompraDiaria->Close();
    Q_AlcadaCompraDiaria->ParamByName("codigo_empresa")->setValue(vCodigoEmpresa);
    Q_AlcadaCompraDiaria->ParamByName("data_base")->setValue(QDateTime(cxDatalInicioVigencia->Date(), QTime(0, 0)));
    // The seventh working day from the base date.
    hostdb::Session& s = Q_AlcadaCompraDiaria->session();
    QDateTime dia(cxDatalInicioVigencia->Date(), QTime(0, 0));
    // The first pass adds no day, so a base date that is itself a working day counts as the first
    // of the seven. From Monday the 3rd, with weekends moved on to Monday and no holidays, the
    // passes give 3, 4, 5, 6, 7, 10 and 11.
    for (int i = 0; i < 7; ++i) {
        if (i > 0) dia = dia.addDays(1);
        dia = s.scalar("SELECT KARVO_FIN.PKG_FINANCEIRO.DIA_UTIL(:E, :D) FROM DUAL",
                       {{"E", vCodigoEmpresa}, {"D", dia}})
                  .toDateTime();
    }
    // The SQL also stops about 30 days after the base date, so the earlier of the two limits ends
    // the list.
    Q_AlcadaCompraDiaria->ParamByName("data_fim")->setValue(dia);
    Q_AlcadaCompraDiaria->Open();
}
