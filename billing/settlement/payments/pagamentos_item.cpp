// The payment lines of the item dialog's current note: the line action, the
// checks and shares of a posted line, the grid's columns and colours.
#include "billing/settlement/item_faturamento_detalhe.h"

#include "billing/list/componentes.h"
#include "billing/posting/acerto_valores.h"
#include "billing/settlement/acerto_rotinas.h"
#include "billing/settlement/payments/detalhe_acerto_forma_pagamento.h"
#include "billing/settlement/payments/titulos_nota.h"

#include "framework/routines/u_karvo_lookups.h"

#include <data/data.h>
#include <ui/dbgrid.h>
#include <ui/services.h>

namespace {

double num(const QVariant& v) { return billing::numero(v); }

bool editando(const TDataSet* d) { return d && (d->State() == dsEdit || d->State() == dsInsert); }

// A missing column reads as 0 instead of failing, so callers cannot tell it from a stored zero.
double campo(TDataSet* d, const char* nome) {
    TField* f = d->FindField(QString::fromUtf8(nome));
    return f ? num(f->Value()) : 0.0;
}

}  // namespace

// Prefers the check supplied through the header and falls back to the shared routine when none was
// given.
bool TF_ItemFaturamentoDetalhe::tituloBaixado() {
    const double id = num(idAcerto());
    if (cab_.TituloBaixadoAcerto) return cab_.TituloBaixadoAcerto(1, id);
    return billing::TituloBaixadoAcerto(acerto()->session(), 1, id);
}

// Returns 0, not null, when there is no current note.
QVariant TF_ItemFaturamentoDetalhe::notaAtual() const {
    if (!Q_AcertoNotaFiscal->Active() || Q_AcertoNotaFiscal->IsEmpty()) return 0;
    return Q_AcertoNotaFiscal->FieldByName("ID_ACERTO_NOTA_FISCAL")->Value();
}

// Serves adding, changing and deleting, told apart by Sender; any sender not listed below adds a
// line. The checks come before the dialog is created, so an Abort there leaves nothing to tidy up.
void TF_ItemFaturamentoDetalhe::B_IncluiPagamentoClick(QObject* Sender) {
    if (!B_IncluiPagamento->isEnabled()) return;
    if (AcertoEncerrado()) Abort();
    if (tituloBaixado()) Abort();
    if (ExisteDevolucao(num(idAcerto()))) Abort();
    if (!Q_AcertoNotaFiscal->Active() || Q_AcertoNotaFiscal->IsEmpty()) {
        MessageDlg(QString::fromUtf8("Necessário informar a nota fiscal do produtor antes de informar a forma de "
                                     "pagamento !"),
                   mtError, mbOK);
        Abort();
    }
    const bool altera = Sender == B_AlteraPagamento || Sender == Modifica1;
    const bool exclui = Sender == B_ExcluiPagamento || Sender == Exclui1;
    // The global must be set before the line is touched, since BeforePost takes the old amounts
    // and the chosen species from it.
    F_DetalheAcertoFormaPagamento = TForm::Create<TF_DetalheAcertoFormaPagamento>(this);
    // Runs after success and failure alike. The current line is noted before the queries are
    // reopened, because reopening loses the position; the header is then put back in edit mode if
    // it had left it.
    auto fim = [this] {
        if (F_DetalheAcertoFormaPagamento) F_DetalheAcertoFormaPagamento->Free();
        F_DetalheAcertoFormaPagamento = nullptr;
        const QVariant linha = FormaPagamentoAtual();
        reabre(Q_AcertoNotaFiscal);
        ReabreFormasPagamento(linha);
        if (cab_.Q_Acerto && cab_.Q_Acerto->Active() && !editando(cab_.Q_Acerto)) cab_.Q_Acerto->Edit();
    };
    try {
        if (exclui) {
            if (Q_FormaPagamento->Active() && !Q_FormaPagamento->IsEmpty())
                F_DetalheAcertoFormaPagamento->ExcluiRegistro(Q_FormaPagamento, true, mrNone);
        } else if (altera) {
            // Tells BeforePost that the note's totals already contain this line, so its old
            // percentage has to be taken out.
            situacao_pagamento = "A";
            if (Q_FormaPagamento->Active() && !Q_FormaPagamento->IsEmpty())
                F_DetalheAcertoFormaPagamento->AlteraRegistro(Q_FormaPagamento);
        } else {
            // A new line is not in the totals yet, so BeforePost simply adds its percentage.
            situacao_pagamento = "N";
            F_DetalheAcertoFormaPagamento->NovoRegistro(Q_FormaPagamento);
        }
    } catch (...) {
        // Abort arrives here as an exception too. The dialog must be freed and the global cleared
        // before it travels on.
        fim();
        throw;
    }
    fim();
}

// Gives a new line its key and its links before the user sees it. The note's key matters most:
// BeforePost uses it to total the note's other lines.
void TF_ItemFaturamentoDetalhe::Q_FormaPagamentoAfterInsert(TDataSet* DataSet) {
    DataSet->FieldByName("ID_ACERTO_FORMA_PAGAMENTO")->setValue(ProximaSequencia("KARVO_PEC.SQ_ACERTO_FORMA_PAGAMENTO"));
    DataSet->FieldByName("ID_ACERTO")->setValue(idAcerto());
    DataSet->FieldByName("SITUACAO_PAGAMENTO")->setValue("C");
    // The shares are stored with the line, none until its post works them out.
    DataSet->FieldByName("VALOR_ADIANTAMENTO")->setValue(0);
    DataSet->FieldByName("VALOR_OCORRENCIA")->setValue(0);
    if (Q_AcertoNotaFiscal->Active() && !Q_AcertoNotaFiscal->IsEmpty())
        DataSet->FieldByName("SEQUENCIAL_NOTA_ENTRADA")
            ->setValue(Q_AcertoNotaFiscal->FieldByName("SEQUENCIAL_NOTA_ENTRADA")->Value());
}

// Returns the date the query gives for the company, or the date itself when the query gives none.
// A null date comes back unchanged.
QVariant TF_ItemFaturamentoDetalhe::DiaUtil(const QVariant& data) {
    if (data.isNull()) return data;
    Q_DiaUtil->Close();
    Q_DiaUtil->ParamByName("CODIGO_EMPRESA")->setValue(empresa());
    Q_DiaUtil->ParamByName("DATA")->setValue(data);
    Q_DiaUtil->Open();
    const QVariant dia = Q_DiaUtil->Fields(0)->Value();
    return dia.isNull() ? data : dia;
}

// The amount that 100% stands for: the current note's value when ACERTO_PESSOA_JURIDICA is 1, with
// 0 if there is no note, and otherwise the settlement's net value.
double TF_ItemFaturamentoDetalhe::ValorReferencia() {
    TQuery* a = acerto();
    if (campo(a, "ACERTO_PESSOA_JURIDICA") == 1)
        return Q_AcertoNotaFiscal->Active() && !Q_AcertoNotaFiscal->IsEmpty() ? campo(Q_AcertoNotaFiscal, "VALOR") : 0;
    return campo(a, "VALOR_LIQUIDO");
}

// Checks and completes a line just before it is stored; each Abort stops the post. Without an open
// dialog the old amounts and the occurrence value are 0, and steps 7 and 8 do nothing.
void TF_ItemFaturamentoDetalhe::Q_FormaPagamentoBeforePost(TDataSet* DataSet) {
    TF_DetalheAcertoFormaPagamento* d = F_DetalheAcertoFormaPagamento;
    const double porcentagem_anterior = d ? d->porcentagem_anterior : 0;
    const double valor_anterior = d ? d->valor_anterior : 0;
    const double vOcorrencia = d ? d->VvalorOcorrencia : 0;
    // 1. The note's percentages.
    Q_ValorTotal->Close();
    Q_ValorTotal->ParamByName("ID_ACERTO")->setValue(idAcerto());
    Q_ValorTotal->ParamByName("SEQUENCIAL_NOTA_ENTRADA")
        ->setValue(DataSet->FieldByName("SEQUENCIAL_NOTA_ENTRADA")->Value());
    Q_ValorTotal->Open();
    const double P = campo(Q_ValorTotal, "PERCENTAGEM");
    const double T = campo(Q_ValorTotal, "VALOR");
    const double perc = campo(DataSet, "PERCENTAGEM");
    // Suppose the note totals 100 and a line of 40 becomes 50: 100 - 40 + 50 = 110, which is
    // refused. A new line of 40 beside others totalling 60 gives exactly 100 and passes.
    const double total = situacao_pagamento != "N" ? P - porcentagem_anterior + perc : perc + P;
    // Rounded first, so a total of 100.004 still passes as 100.00.
    if (Redonda(total, 2) > 100) {
        MessageDlg(QString::fromUtf8("Porcentagem não deve ultrapassar a 100% !"), mtInformation, mbOK);
        Abort();
    }
    // 2. A due date on a working day.
    if (parametro("ATIVA_ALCADA_COMPRA") == 1) {
        TField* data = DataSet->FieldByName("DATA");
        const QVariant dia = DiaUtil(data->Value());
        // Written only when the day really moves, so a date already on a working day is left
        // alone.
        if (dia.toDateTime().date() != data->Value().toDateTime().date()) data->setValue(dia);
    }
    // 3-4. The value the shares refer to.
    const double C = ValorReferencia();
    const double adiantamento = campo(acerto(), "VALOR_ADIANTAMENTO");
    // Gives the line its part of the advance and of the occurrences: at 40%, an advance of 500
    // contributes 200.00.
    auto partes = [&](double p) {
        DataSet->FieldByName("VALOR_ADIANTAMENTO")->setValue(Redonda(p * adiantamento / 100, 2));
        DataSet->FieldByName("VALOR_OCORRENCIA")->setValue(Redonda(p * vOcorrencia / 100, 2));
    };
    // 5. The percentage was edited (an untouched field counts as unchanged).
    if (d && !d->New_Porcentagem.isEmpty() && d->New_Porcentagem != d->Old_Porcentagem) {
        partes(perc);
        // At 40%, a reference of 1000 and occurrences of 50 give 420.00.
        DataSet->FieldByName("VALOR")->setValue(Redonda(perc * (C + vOcorrencia) / 100, 2));
    } else {
        // 6. The value.
        const double valor = campo(DataSet, "VALOR");
        // A line with an occurrence share has that share inside VALOR, so the comparison uses the
        // percentage of the reference alone: 400 and not 420 in the case above. Otherwise VALOR is
        // used as it stands.
        const double V = campo(DataSet, "VALOR_OCORRENCIA") != 0 ? Redonda(perc * C / 100, 2) : valor;
        // The line's old value is taken out of the note's total before the new one is added: with
        // 1000 stored, 400 becoming 450 gives 1050, too much for a reference of 1000.
        if (Redonda(T - valor_anterior + V, 2) > Redonda(C, 2)) {
            MessageDlg(QStringLiteral("Valor ultrapassou o Valor Total da Nota Fiscal! "), mtError, mbOK);
            Abort();
        }
        // A changed value brings a new percentage and new shares: 250 of 1000 gives 25. A zero
        // reference is skipped, as there is nothing to divide by.
        if (valor != valor_anterior && C != 0) {
            const double p = Redonda(V * 100 / C, 2);
            DataSet->FieldByName("PERCENTAGEM")->setValue(p);
            partes(p);
        }
    }
    // 7. The species chosen in the dialog.
    if (d && d->Q_EspecieTitulo->Active() && !d->Q_EspecieTitulo->IsEmpty())
        DataSet->FieldByName("SEQUENCIAL_ESPECIE_TITULO")
            ->setValue(d->Q_EspecieTitulo->FieldByName("SEQUENCIAL_ESPECIE_TITULO")->Value());
    // 8. An account of the unified chart visible to the financial module.
    const int unificado = d ? d->plano_contas_unificado : 0;
    // A line without a commitment passes; only a filled one is looked up.
    if (unificado == 1 && !DataSet->FieldByName("CODIGO_EMPENHO")->IsNull()) {
        // Repeats the conditions of the commitment search, except for its group, because a code
        // typed by hand never went through that list.
        const int n =
            acerto()
                ->session()
                .scalar(
                    "SELECT /*3331*/ COUNT(*) FROM KARVO_GER.EMPENHO E\n"
                    " WHERE E.CODIGO_EMPENHO = :EMPENHO AND E.ATIVO = 1 AND E.TIPO_EMPENHO_FINANCEIRO = 1\n"
                    "   AND E.CODIGO_EMPENHO IN (SELECT C.CONTA FROM KARVO_FIS.CONTA_CONTABIL C\n"
                    "        WHERE (C.CODIGO_EMPRESA = :EMPRESA OR C.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA\n"
                    "               FROM KARVO_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = :EMPRESA))\n"
                    "          AND KARVO_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CONTA, C.CODIGO_EMPRESA) = 0)",
                    {{"EMPENHO", DataSet->FieldByName("CODIGO_EMPENHO")->Value()}, {"EMPRESA", empresa()}})
                .toInt();
        if (n == 0) {
            MessageDlg(QString::fromUtf8("Conta Contábil inválida ou não visível no Módulo Financeiro! É necessário "
                                         "configurá-la no cadastro de Plano de Contas! "),
                       mtError, mbOK);
            Abort();
        }
    }
}

// Chooses the visible columns and their widths from the current row alone, not from the whole
// list. An empty list counts as having no amounts.
void TF_ItemFaturamentoDetalhe::AjustaColunasPagamento() {
    if (!Q_FormaPagamento->Active()) return;
    auto col = [this](int i) { return DBGrid_Pagamento->Columns[i]; };
    // Sets widths from column 0 onwards, one for each number given.
    auto larguras = [&](std::initializer_list<int> ws) {
        int i = 0;
        for (int w : ws) col(i++)->setWidth(w);
    };
    const bool vazio = Q_FormaPagamento->IsEmpty();
    const double adiantamento = vazio ? 0 : campo(Q_FormaPagamento, "VALOR_ADIANTAMENTO");
    const double ocorrencia = vazio ? 0 : campo(Q_FormaPagamento, "VALOR_OCORRENCIA");
    if (adiantamento == 0 && ocorrencia == 0) {
        // With neither an advance nor an occurrence, columns 4 to 6 have nothing to show, and the
        // remaining columns get wider.
        for (int i : {4, 5, 6}) col(i)->setVisible(false);
        for (auto [i, w] : {std::pair{0, 120}, {1, 200}, {2, 100}, {3, 100}, {7, 130}}) col(i)->setWidth(w);
    } else {
        for (int i : {4, 5, 6}) col(i)->setVisible(true);
        larguras({74, 95, 80, 78, 70, 80, 82, 90});
    }
    // Comes after the block above because it may undo part of it: a deduction brings column 4
    // back, while 5 and 6 stay as that block left them.
    if ((vazio ? 0 : campo(Q_FormaPagamento, "VALOR_ABATIMENTO_DEV")) <= 0) {
        col(7)->setVisible(false);
    } else {
        if (!col(4)->Visible()) col(4)->setVisible(true);
        larguras({74, 95, 80, 78, 70, 80, 82, 90});
        col(7)->setVisible(true);
        col(8)->setWidth(90);
    }
    // The visible columns share the grid's width.
    AjustaColunasGrade(DBGrid_Pagamento);
}

bool TF_ItemFaturamentoDetalhe::NotaPossuiTitulos(double SeqNota) {
    return billing::NotaPossuiTitulos(acerto()->session(), SeqNota);
}

// True when the titles were removed. When removal is refused, the settled-title routine is called
// for its effect only and its result is not used.
bool TF_ItemFaturamentoDetalhe::ExcluiTitulosNota(double SeqNota) {
    hostdb::Session& s = acerto()->session();
    if (billing::ExcluiTitulosNota(s, SeqNota)) return true;
    billing::TituloBaixadoNota(s, 1, SeqNota);
    return false;
}
