#pragma once
// Freight bills generated from the notes a user selected on a shipment: the
// weight of a note, the automatic freight of the shipment's orders, the
// default sender, the observations and the generation itself. No widgets.

#include "shipments/freight/rules/fretes_ctrc_regras.h"

#include <hostdb/hostdb.h>

#include <QList>
#include <QString>
#include <QVariant>

namespace shipments {

// The weight and item count of a note (`Q_Peso`); 0 for a cancelled ('C')
// or denied ('R') note.
struct PesoNota {
    double PESO_NOTA = 0, QTDE_ITENS = 0;
};
PesoNota LePesoNota(hostdb::Session& s, const QVariant& sequencialNotaSaida);

// calcula_frete_automatico of the company's sales parameters.
bool CalculaFreteAutomatico(hostdb::Session& s, const QVariant& empresa);

// Gross weight of a sales order: per batch of a batched item its weight plus,
// unless the product is 'CCO', the input batch's total tare when not 0, else
// one box's tare (individual packaging × packaging quantity + packaging
// weight + production tare); per unbatched item its weight plus, unless
// 'CCO', the box's tare × the boxes billed. Missing numbers count 0.
double PesoBrutoPedido(hostdb::Session& s, const QVariant& sequencialPedido);

struct PedidoFreteAutomatico {
    QVariant SEQUENCIAL_PEDIDO, SEQUENCIAL_TRANSPORTADORA, NUMERO_PEDIDO;
    QString CLIENTE, CIDADE, UF;
    double VALOR_FRETE = 0, PESO_BRUTO = 0;
};
// `Q_FretePedidoAutomatico`: the shipment's orders in selection list 0.
struct FreteAutomatico {
    QList<PedidoFreteAutomatico> pedidos;
    QVariant SEQUENCIAL_TRANSPORTADORA;  // the shipment's carrier
    int QTDE_PEDIDOS = 0;
    double PESO_BRUTO_TOTAL = 0, VALOR_FRETE_TOTAL = 0;
};
FreteAutomatico LeFreteAutomatico(hostdb::Session& s, const QVariant& sequencialRomaneio);

// Selection lists of KARVO.CLAUSULA_IN (this session's).
void LimpaLista(hostdb::Session& s, int chave);
void InsereLista(hostdb::Session& s, int chave, const QVariant& numero);

// The entity whose CPF_CNPJ is the company's CGC; Null when none.
QVariant RemetentePadrao(hostdb::Session& s, const QVariant& empresa);
struct Entidade {
    bool existe = false;
    QString NOME, UF;
};
// A sender's name and the UF of its client record's postal code (its own UF
// when it has no client record).
Entidade LeRemetente(hostdb::Session& s, const QVariant& idEntidade);

struct Transportadora {
    bool existe = false;
    QString RAZAO_SOCIAL;
    bool aceita_obs_subcontrato = false;
};
Transportadora LeTransportadora(hostdb::Session& s, const QVariant& codigo);

// The standard observation: the company's OBSERVACAO_CTRC; refuses
// "Observação não cadastrada" when there is none.
QString ObservacaoPadrao(hostdb::Session& s, const QVariant& empresa);
// The memo followed by the subcontracting text with the shipment's vehicle;
// refuses an empty carrier and one that does not take the text.
QString ObservacaoTransporte(hostdb::Session& s, const QString& memo, const QString& transportadora,
                             const QVariant& sequencialRomaneio);

// What "Gerar Frete" passes to gerar_frete, in its order.
struct DadosGeracaoFrete {
    QVariant sequencial_romaneio, id_entidade_remetente;
    qlonglong id_preco_frete = 0, id_natureza_carga = 0;
    int quem_paga = 1;
    QString observacao, transportadora;
    double considerar_peso = 0, valor_frete = 0, peso_nota = 0;
    int tipo_frete = 1;
};
// Fills selection list 1 with the notes and calls gerar_frete, all in one
// transaction. An empty carrier ("" or "0") is refused before the database
// is called. Database errors reach the caller with nothing written.
void GerarFrete(hostdb::Session& s, const QList<QVariant>& notas, const DadosGeracaoFrete& d);

}  // namespace shipments
