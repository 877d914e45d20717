#pragma once
// What the outgoing kinds (F, A, DE) share: the totals of an outgoing note,
// its carrier, the client as recipient and the extra information of its tax
// rows and ICMS group rules.

#include "edoc/nfe/records/consulta_nfe.h"

namespace nfe::saida {

// Totals ("W02|") of an outgoing note (row with SEQ, TOTAL_PRODUTOS,
// VALOR_IPI, DESPESAS_ACESSORIAS, VALOR_TOTAL, FRETE); `desconto` is vDesc.
void totais(hostdb::Session& s, LinhaNFe& h, const QVariantMap& n, const consulta::Empresa& e,
            const QVariant& desconto);

// The party a carrier without registration number stands for.
struct Parte {
    QString nome, tipo, ie, uf, endereco, numero, cidade, cpfCnpj;
};

// Carrier fields ("X|" to "X04|"/"X05|"): with a carrier that has no
// registration number, the party for freight type "F" and the company for "C";
// otherwise the carrier; without any, "X05|" with an empty number.
void transporte(hostdb::Session& s, LinhaNFe& h, const QVariant& transportadora, const QString& tipoFrete,
                const Parte& parte, const consulta::Empresa& e);

// Net and gross weights ("X26|"), blank when the parameter hides them.
void pesos(LinhaNFe& h, const consulta::Empresa& e, const QVariant& liquido, const QVariant& bruto, bool saida);

// Transport and volumes ("X|" to "X26|") and infAdFisco of an outgoing note
// (the weights of an entry note when not `saida`) from its row: SEQUENCIAL_TRANSPORTADORA, TIPO_FRETE, PLACA, UFPLACA,
// VOLUMES, ESPECIE, MARCA, PESO_LIQUIDO, PESO_BRUTO, OBSERVACOES; a carrier
// without registration number stands for the recipient already set in `h`
// (ENT_NOME, TIPO_ENTIDADE, ENT_ENDERECO, ENT_NUMERO, CLI_CNPJ).
void transporteEVolumes(hostdb::Session& s, LinhaNFe& h, const QVariantMap& n, const consulta::Empresa& e,
                        bool saida = true);

// IPI, PIS and COFINS values of an item from the row's columns VIPI, VBCIPI,
// PIPI, VBCPIS, PPIS, VPIS, VBCCOFINS, PCOFINS, VCOFINS.
void contribuicoes(LinhaNFe& item, const QVariantMap& r);

// The columns of a client (alias L, KARVO_FIN.CLIENTE) and its entity
// (alias E) that destinatarioCliente and transporteEVolumes read.
extern const QString kColunasCliente;

// The recipient client of F and A (columns CLI_*, ENT_* of the note row).
// `manual` gives the manual-note rules: a livestock property in place of the
// agricultural one, no foreign values, Brazil as the country.
void destinatarioCliente(hostdb::Session& s, LinhaNFe& h, const QVariantMap& n, const consulta::Empresa& e,
                         bool manual);
bool clienteEstrangeiro(const QVariantMap& n);

// Extra information of F and A: each outgoing ICMS, PIS and COFINS row of
// the note, unless the category computes ICMS on freight or is a serous one.
QString extrasTributos(hostdb::Session& s, const QVariant& nota, const QVariant& categoria);
// The distinct observations of the ICMS group rules of the note's category,
// its items' product groups and the client's region; `itens` is the SQL of
// the product keys of the note's items (bound :n).
QString extrasGrupoIcms(hostdb::Session& s, const QVariant& nota, const QVariant& categoria, const QVariant& ufCliente,
                        const QString& itens);

// ICMS substitution and base reduction of an F or A item: with a
// substitution modality its base, rate and value (0 when absent) and
// `reducaoSt`, else blanks; the base reduction, blank when it is 0 and the
// environment is homologation or the code is 90.
void substituicaoEReducao(LinhaNFe& item, const QVariant& modalidade, const QVariant& base, const QVariant& aliquota,
                          const QVariant& valor, const QVariant& reducaoSt, double reducao, bool homologacao);

// ICMS of a returned item (DE, DS) from BASE_CALCULO_ICMS, ALIQUOTA_ICMS,
// VALOR_ICMS, REDUCAO_BASE_ICMS and MODALIDADE_BC_ICMS: no substitution; the
// base 0 when the note has none; the reduction blank when it is 0 on code 90.
void icmsDevolucao(LinhaNFe& item, const QVariantMap& r, bool baseNota);

// A referenced note ("B13|"/"B14|") from a row with CHAVE (its stored access
// key), UF (its company's state), DATA_EMISSAO, SERIE, NUMERO and CNPJ;
// `observacao` adds the " Nota fiscal Nro. ..." text of kinds A and DS.
LinhaNFe referencia(hostdb::Session& s, const QVariantMap& r, const QString& tipo, bool observacao);

}  // namespace nfe::saida
