// The header's return notes: the settlement row, the dates and the note
// settings the notes take, and the warnings of a refusal.
#include "billing/settlement/faturamento_detalhe.h"

#include "billing/posting/acerto_valores.h"
#include "billing/settlement/acerto_rotinas.h"

#include <data/data.h>
#include <ui/guard.h>

// Takes one picture of the header for the note code, which then works without the form. It is
// built again for each generation, so a date or freight changed on screen reaches the next notes
// created.
billing::devolucao::ContextoDevolucao TF_FaturamentoDetalhe::contextoDevolucao() {
    billing::devolucao::ContextoDevolucao c;
    c.codigo_empresa = Empresa();
    c.id_acerto = billing::numero(Q_Acerto->FieldByName("ID_ACERTO")->Value());
    c.acerto_pessoa_juridica = int(billing::numero(Q_Acerto->FieldByName("ACERTO_PESSOA_JURIDICA")->Value()));
    c.codigo_fornecedor = Q_Acerto->FieldByName("CODIGO_FORNECEDOR")->Value();
    c.codigo_entidade = Q_Acerto->FieldByName("CODIGO_ENTIDADE")->Value();
    c.id_propriedade_rural = Q_Acerto->FieldByName("ID_PROPRIEDADE_RURAL")->Value();
    c.tipo_frete = TipoFrete();
    c.emissao = DataEmissao();
    c.entrada = DataEntrada();
    c.utiliza_nfe = utiliza_nfe;
    c.tipo_ambiente = tipo_ambiente;
    c.metodoPisCofins = vMetodoPisCofins;
    // Fills both payment texts through its last two arguments, from the category configured for
    // the entry return note.
    billing::FormaPgtoSefazCategoria(
        sessao(),
        sessao().scalar("SELECT /*PRG# 3321*/ CATEGORIA_DEVOLUCAO_ENTRADA FROM KARVO_PEC.PARAMETROS "
                        "WHERE CODIGO_EMPRESA = :E",
                        {{"E", Empresa()}}),
        c.formaPgtoSefaz, c.descMeioPagamentoSefaz);
    // The callback may be unset. The producer's number then stays empty and GeraNotaSaidaDevolucao
    // writes no reference to it in the note's remarks.
    if (NotaTerceirosDigitada) {
        const billing::NotaTerceiros n = NotaTerceirosDigitada();
        c.numeroNotaProdutor = n.numero;
        c.serieNotaProdutor = n.serie;
    }
    return c;
}

// Turns a refusal into a warning followed by Abort. The exception goes on to the caller, so
// gravaDevolucao rolls back instead of committing half a return.
void TF_FaturamentoDetalhe::GeraDevolucao() {
    try {
        billing::devolucao::GeraDevolucao(sessao(), contextoDevolucao());
    } catch (const billing::devolucao::AvisoDevolucao& a) {
        billing::aviso(a.texto());
        Abort();
    }
    // Reached only after success; the note list then shows the new notes.
    AbreExibeNF();
}

// Same handling of a refusal as GeraDevolucao: the message is shown here and the caller still
// stops.
void TF_FaturamentoDetalhe::ExcluiNotaDevolucao() {
    try {
        billing::devolucao::ExcluiNotaDevolucao(sessao(), billing::numero(Q_Acerto->FieldByName("ID_ACERTO")->Value()));
    } catch (const billing::devolucao::AvisoDevolucao& a) {
        billing::aviso(a.texto());
        Abort();
    }
    AbreExibeNF();
}
