/*
 * Works out which controls of the title detail can be edited, as read-only, enabled and colour
 * states kept in a Controles by control name. LeContextoEdicao gathers the facts from the row and
 * the database, and the rule functions turn them into states without running queries. A later rule
 * overwrites an earlier one, so call order matters: RegraEstadoOrigem lays the broad base, and
 * narrower rules such as RegraNumero or RegraRomaneio adjust it. The screen flags, consulta among
 * them, are not filled by LeContextoEdicao and have to be set by its caller.
 */
#include "receivables/titles/rules/regras_edicao.h"

#include <data/data.h>

namespace receivables {
namespace {

bool vazio(const QVariant& v) { return v.isNull() || v.toString().trimmed().isEmpty(); }

// Read-only and enabled are separate states: trava and edita leave habilitado alone, and habilita
// leaves the read-only flag and the colour alone.
void trava(Controles& r, std::initializer_list<const char*> nomes) {
    for (const char* n : nomes) {
        EstadoControle& e = r[QString::fromLatin1(n)];
        e.somenteLeitura = true;
        e.cor = Cor::Cinza;
    }
}
void edita(Controles& r, std::initializer_list<const char*> nomes) {
    for (const char* n : nomes) {
        EstadoControle& e = r[QString::fromLatin1(n)];
        e.somenteLeitura = false;
        e.cor = Cor::Branco;
    }
}
void habilita(Controles& r, std::initializer_list<const char*> nomes, bool h) {
    for (const char* n : nomes) r[QString::fromLatin1(n)].habilitado = h;
}
void datas(Controles& r, bool editaveis) {
    for (const char* n : kDatas) (editaveis ? edita : trava)(r, {n});
}
// A missing column reads as null, which vazio treats the same as a blank value.
QVariant campo(TDataSet& d, const char* nome) {
    TField* f = d.FindField(nome);
    return f ? f->Value() : QVariant();
}

// The value, and the collection species of a company whose parameters have
// no species (with the exception of an integrated invoicing title).
void valorEEspecie(const ContextoEdicao& c, Controles& r) {
    (c.telaNotaSaida ? edita : trava)(r, {"DBEdit4"});
    // With any other parameter the species controls stay as the earlier rules left them.
    if (!c.especieCobrancaParametroZero) return;
    trava(r, {"DBEdit6", "DBEdit8"});
    // Runs after the lock above and after the caller's own locks, because it reopens DBEdit2,
    // DBEdit16 and their buttons, which RegraEstadoOrigem closes for origin "F". Origin "M" gets
    // no such reopening.
    if (c.origem == "F" && c.integrado) {
        edita(r, {"DBEdit2", "DBEdit16", "DBEdit8", "DBEdit6"});
        habilita(r, {"b_cliente", "b_representante", "b_Especie_Cobranca"}, true);
    }
}

void insercao(const ContextoEdicao& c, Controles& r) {
    habilita(r, {"b_banco", "b_Especie_Cobranca", "b_empresa", "B_Especie", "b_representante"}, true);
    habilita(r, {"b_cliente"}, !c.adiantamentoFornecedorDetalhe);
    // DBEdit2 is left out of the edita list below, which would clear this read-only flag again.
    r["DBEdit2"].somenteLeitura = c.adiantamentoFornecedorDetalhe;
    habilita(r, {"b_empenho", "b_indice", "b_objeto_custo"}, true);
    edita(r, {"DBEdit8", "DBEdit27", "DBEdit5", "DBEdit6", "DBEdit7", "DBEdit9", "DBEdit30", "DBEdit12", "DBEdit1",
              "DBEdit16", "DBEdit3", "DBEdit15", "DBEdit4", "DBEdit13"});
    r["DBEdit2"].cor = Cor::Branco;
    datas(r, true);
}

}  // namespace

ContextoEdicao LeContextoEdicao(hostdb::Session& s, TDataSet& titulo) {
    ContextoEdicao c;
    c.inserindo = titulo.State() == dsInsert;
    c.origem = campo(titulo, "ORIGEM").toString().trimmed().toUpper();
    // Both fields must be filled; an integration date without a record number doesn't count as
    // integrated.
    c.integrado = !vazio(campo(titulo, "DATA_INTEGRACAO")) && !vazio(campo(titulo, "NUMERO_RECNO_DATAFLEX"));
    c.replicacaoDados =
        s.scalar("SELECT NVL(UTILIZA_REPLICACAO_DADOS, 0) FROM KARVO.CONFIG_KARVO WHERE ROWNUM = 1").toInt() == 1;
    auto p = s.prepare("SELECT CODIGO_ESPECIE_COBRANCA, NVL(OBRIG_APROV_RECEBER_MANUAIS, 0) FROM KARVO_FIN.PARAMETROS "
                       " WHERE CODIGO_EMPRESA = :E");
    p->bind("E", campo(titulo, "CODIGO_EMPRESA"));
    p->execute();
    if (p->next()) {
        // Only a stored 0 sets the flag. A NULL species leaves it false, which is why this column
        // is read without NVL, unlike the one beside it.
        c.especieCobrancaParametroZero = !p->value(0).isNull() && p->value(0).toInt() == 0;
        c.aprovacaoManualObrigatoria = p->value(1).toInt() != 0;
    }
    p.reset();
    // Kept as trimmed text, since RegraEstadoOrigem grants editing for exactly "1"; NULL, "0" or
    // "S" all refuse it.
    c.alterarTitulo = s.scalar("SELECT ALTERAR_TITULO FROM KARVO_RH.FUNCIONARIO WHERE USERNAME = :U",
                               {{"U", s.user().trimmed()}})
                          .toString()
                          .trimmed();
    return c;
}

// With data replication on, the company can't be changed, neither by typing nor through its
// button.
void SubRegraEmpresa(const ContextoEdicao& c, Controles& r) {
    (c.replicacaoDados ? trava : edita)(r, {"DBEdit30"});
    habilita(r, {"b_empresa"}, !c.replicacaoDados);
}

void RegraEstadoOrigem(const ContextoEdicao& c, Controles& r) {
    // Tested before consulta, so a row being inserted gets the insertion rules even when the
    // consultation flag is set. For an existing title, consultation leaves the states as they came
    // in.
    if (c.inserindo) {
        insercao(c, r);
        return;
    }
    if (c.consulta) return;
    if (c.origem == "F" || c.origem == "M") {
        trava(r, {"DBEdit1", "DBEdit16", "DBEdit2", "DBEdit3", "DBEdit15"});
        edita(r, {"DBEdit27"});
        habilita(r, {"DBEdit13"}, false);
        datas(r, false);
        habilita(r, {"b_representante", "b_cliente", "b_empenho", "b_indice", "b_objeto_custo"}, false);
        SubRegraEmpresa(c, r);
        // Last on purpose: for an integrated "F" title it reopens controls closed a few lines
        // above.
        valorEEspecie(c, r);
        return;
    }
    // Origin "P" opens nearly everything whatever the user's permission, but DBEdit2 and b_cliente
    // stay closed.
    if (c.origem == "P") {
        edita(r, {"DBEdit12", "DBEdit1", "DBEdit16", "DBEdit3", "DBEdit15", "DBEdit13", "DBEdit4", "DBEdit6", "DBEdit8"});
        trava(r, {"DBEdit2"});
        datas(r, true);
        habilita(r, {"B_Especie", "b_Especie_Cobranca", "b_representante", "b_empenho", "b_indice", "b_objeto_custo"},
                 true);
        habilita(r, {"b_cliente"}, false);
        SubRegraEmpresa(c, r);
        return;
    }
    // Reached by "D" and by any origin not handled above, a blank one included; here the user's
    // own permission decides.
    const bool pode = c.alterarTitulo == "1";
    if (pode) {
        edita(r, {"DBEdit12", "DBEdit1", "DBEdit16", "DBEdit2", "DBEdit3", "DBEdit15", "DBEdit13", "DBEdit4", "DBEdit6",
                  "DBEdit8"});
        habilita(r, {"B_Especie", "b_Especie_Cobranca", "b_representante", "b_cliente", "b_empenho", "b_indice",
                     "b_objeto_custo"},
                 true);
    } else {
        trava(r, {"DBEdit1", "DBEdit16", "DBEdit2", "DBEdit3", "DBEdit15", "DBEdit13", "DBEdit4", "DBEdit6", "DBEdit8"});
        habilita(r, {"b_Especie_Cobranca", "b_representante", "b_cliente", "b_empenho", "b_indice", "b_objeto_custo"},
                 false);
    }
    datas(r, pode);
    SubRegraEmpresa(c, r);
}

// The closing branch also applies in consultation, while the opening one doesn't. The type is
// compared trimmed and in upper case, so " co " counts as "CO".
void RegraBancoOrigemD(const ContextoEdicao& c, const QString& tipoEspecie, bool semBancoCorrespondente, Controles& r) {
    if (tipoEspecie.trimmed().toUpper() == "CO" && semBancoCorrespondente) {
        habilita(r, {"DBEdit27", "b_banco"}, false);
        r["DBEdit27"].cor = Cor::Cinza;
    } else if (!c.consulta) {
        habilita(r, {"DBEdit27", "b_banco"}, true);
        r["DBEdit27"].cor = Cor::Branco;
    }
}

// Sets both enabled and editable, as either state alone could keep the number closed. Called
// before RegraEstadoOrigem, its effect would be lost for "F" and "M", which lock DBEdit1.
void RegraNumero(const ContextoEdicao& c, bool liberado, Controles& r) {
    if (!liberado || c.consulta) return;
    habilita(r, {"DBEdit1"}, true);
    edita(r, {"DBEdit1"});
}

// The read-only flag stays as other rules set it; only enabled and colour change here.
void HabilitaDesconto(bool h, Controles& r) {
    for (const char* n : {"DBEdit7", "DBDateEdit4"}) {
        r[n].habilitado = h;
        r[n].cor = h ? Cor::Branco : Cor::Menu;
    }
}

void HabilitaEmpresaLocal(bool h, Controles& r) {
    habilita(r, {"DBEdit11", "b_Local"}, h);
    r["DBEdit11"].cor = h ? Cor::Branco : Cor::Menu;
}

// True only when the discount is enabled but empty or 0. Enabled with 10 returns false and leaves
// the date alone; disabled with 10 also returns false but locks the date. So false by itself
// doesn't tell whether the date was locked.
bool AjustaDataDesconto(bool descontoHabilitado, const QVariant& desconto, Controles& r) {
    if (descontoHabilitado && !vazio(desconto) && desconto.toDouble() != 0) return false;
    r["DBDateEdit4"].somenteLeitura = true;
    r["DBDateEdit4"].cor = Cor::Menu;
    return descontoHabilitado;
}

void RegraEmitente(const ContextoEdicao& c, bool utilizaEmitente, Controles& r) {
    if (utilizaEmitente) {
        // Consultation never opens the controls, but the branch below closes them in consultation
        // too.
        if (c.consulta) return;
        habilita(r, {"DBEdit14", "b_emitente"}, true);
        r["DBEdit14"].cor = Cor::Branco;
    } else {
        habilita(r, {"DBEdit14", "b_emitente"}, false);
        r["DBEdit14"].cor = Cor::Cinza;
    }
}

// With botaoHabilitado false nothing changes, even if the title has receipts. Otherwise receipts
// close the currency controls, in consultation as well.
void RegraMoeda(const ContextoEdicao& c, bool botaoHabilitado, bool temRecebimentos, Controles& r) {
    if (!botaoHabilitado) return;
    if (temRecebimentos) {
        habilita(r, {"DBEdit13", "b_indice"}, false);
        r["DBEdit13"].cor = Cor::Cinza;
    } else if (!c.consulta) {
        habilita(r, {"DBEdit13", "b_indice"}, true);
        r["DBEdit13"].cor = Cor::Branco;
    }
}

// Only tightens: a false argument doesn't reopen what an earlier call closed.
void RegraRessarcimento(bool ressarcimento, Controles& r) {
    if (!ressarcimento) return;
    r["DBEdit2"].somenteLeitura = true;
    habilita(r, {"b_cliente"}, false);
}

// For 4 items, inserting with origin "D" gives true, true, false, false; with "F", or on an
// existing title, all are false. A negative count gives an empty vector, since it is raised to 0
// before the conversion to an unsigned size.
std::vector<bool> ItensOrigem(const ContextoEdicao& c, int itens) {
    // Items from 2 on are the system's origins, "Conversão" included.
    std::vector<bool> v(std::size_t(std::max(itens, 0)), false);
    const bool novo = c.origem != "F" && c.inserindo;
    for (int i = 0; i < itens && i < 2; ++i) v[std::size_t(i)] = novo;
    return v;
}

// Belongs after the base rules, as insercao would enable b_cliente and b_empresa again.
void RegraRomaneio(Controles& r) {
    habilita(r, {"AdrockDBRadioGroup1", "DBEdit2", "b_cliente", "DBEdit11", "b_Local", "DBEdit30", "b_empresa"}, false);
    r["DBEdit2"].cor = Cor::Cinza;
}

// With h true the insertion rules apply even if the row isn't being inserted.
void HabilitaEdicaoTitulo(const ContextoEdicao& c, bool h, Controles& r) {
    if (h) {
        insercao(c, r);
        return;
    }
    trava(r, {"DBEdit1", "DBEdit16", "DBEdit2", "DBEdit15"});
    edita(r, {"DBEdit27"});
    habilita(r, {"DBEdit13"}, false);
    datas(r, false);
    habilita(r, {"b_representante", "b_cliente"}, false);
    // DBEdit15 was locked above and is decided anew here: a "D" title without mandatory approval
    // gets it back together with DBEdit3 and the cost buttons.
    const bool custo = c.origem == "D" && !c.aprovacaoManualObrigatoria;
    (custo ? edita : trava)(r, {"DBEdit3", "DBEdit15"});
    habilita(r, {"b_empenho", "b_objeto_custo"}, custo);
    habilita(r, {"b_indice"}, false);
    SubRegraEmpresa(c, r);
    valorEEspecie(c, r);
}

// Only the argument is turned to upper case, so a CAMPO_MODIFICACAO stored in lower case wouldn't
// match.
bool PossuiInstrucaoCampo(hostdb::Session& s, const QVariant& titulo, const QString& campo) {
    return s.scalar("SELECT COUNT(*) FROM KARVO_FIN.INSTRUCAO_TITULO IT, KARVO_FIN.INSTRUCAO_COBRANCA IC "
                    " WHERE IC.CODIGO_INSTRUCAO_COBRANCA = IT.CODIGO_INSTRUCAO_COBRANCA "
                    "   AND IT.SEQUENCIAL_TITULO_RECEBER = :T AND IC.CAMPO_MODIFICACAO = :C",
                    {{"T", titulo}, {"C", campo.toUpper()}})
               .toInt() > 0;
}

// Reads the stored row, so an amount not yet saved on screen doesn't count; NULL counts as 0.
bool PossuiRecebimentos(hostdb::Session& s, const QVariant& titulo) {
    return s.scalar("SELECT NVL(VALOR_RECEBIDO, 0) FROM KARVO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :T",
                    {{"T", titulo}})
               .toDouble() > 0;
}

}  // namespace receivables
