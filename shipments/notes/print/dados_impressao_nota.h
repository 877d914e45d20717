#pragma once
// What the list of a shipment's notes carries for its configured print
// routines: the print datasets (prepared, opened by the routine), the
// text-mode printers of the pre-printed forms, two amounts-in-words, a
// printer dialog, the text file `F` and the text helpers.

#include "packages/karvo/extenso.h"

#include <QFile>
#include <QHash>
#include <QString>

class QObject;
class TPrintDialog;
class TQuery;
class TRDprint;

class TDadosImpressaoNota {
public:
    explicit TDadosImpressaoNota(QObject* owner);
    virtual ~TDadosImpressaoNota();

    TQuery *Q_Imprime_Nota, *Q_Item_Nota, *Q_Item_Nota_MetodoC, *Q_Fatura, *Q_TituloNota, *Q_Observacao,
        *Q_Observacao_MetodoC, *Q_ObservacaoRurezadu, *Q_Resumo, *Q_Ipi, *Q_Impressao_Duplicata,
        *Q_Impressao_Duplicata_MetodoC, *Q_Duplicata_Rurezadu, *Q_DuplicataSemTitulo, *Q_Atualiza_Nota,
        *Q_Atualiza_NotaC, *Q_Atualiza_Titulo, *Q_Item_Pedido, *Q_Item_Nota_Frig, *Q_Item_Nota_Geral,
        *Q_Item_Nota_Farnolt, *Q_Item_Nota_Drovik, *Q_Fatura_Drovik, *Q_Item_Nota_Sardelo,
        *Q_Impressao_Duplicata_Quisbane, *Q_Obs_Quisbo, *Q_Exportacao_Frete_Menvaro, *Q_Impressao_Duplicatas_Notas,
        *Q_Titulo_Observacao, *Q_SomaPesoNotas, *Q_PesoNota, *Q_TipoFrete, *Q_Frete, *Q_Nota_Farinha,
        *Q_PesoFrigorifico, *Q_VerificaPauta, *Q_VerificaReducao, *Q_ManifestoCarga, *Q_Empresa, *Q_PesquisaEmpresa;

    // Matrix printers of the forms: 72 x 170 at 20 cpi; 64 x 80 at 17; the
    // duplicate 36 x 80 at 10; 66 x 80 at 12 (two); 66 x 80 at 10.
    TRDprint *RDprint, *RDprint1, *RDPrintDup, *RDprint2, *RDprint3, *RDprint4;
    TExtenso Extenso1, Extenso2;
    TPrintDialog* PrintDialog1;

    // The text file a routine writes; `pula_linha` feeds it.
    QFile F;
    static QString RetZero(const QString& texto, int largura);
    static QString RetRec(const QString& texto, int largura);
    static QString RetSpace(const QString& texto, int largura);
    void pula_linha(int num);

    // The dataset of a name ("Q_Fatura"), null for an unknown one.
    TQuery* ConsultaImpressao(const QString& nome) const;

private:
    QHash<QString, TQuery*> consultas_;
};
