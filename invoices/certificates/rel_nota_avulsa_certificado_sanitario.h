#pragma once
// "Parâmetros de Impressão do Certificado / Guia": the print parameters of a
// printed manual note's sanitary certificate or transit guide, the note's
// products grouped for the form, the page geometry of the routine configured
// for the client, and the totals blocks the routines print.

#include "framework/reports/print_form.h"

#include <QString>
#include <QVariant>

class QTimeEdit;
class TEdit;
class TLabel;
class TMemo;
class TQuery;
class TRadioGroup;
class TRDprint;

namespace certificados {

// The page a configured routine prints on; 0 keeps what is in force.
struct Geometria {
    int linhas = 0, colunas = 0, lpp = 0, cpi = 0;
};
enum class Documento { Guia = 0, Certificado = 1 };
// The geometry of a routine name (compared trimmed and exactly, first match
// wins): a guide starts from 44 lines of 136 columns, a certificate from the
// design's frame with 44 lines. `comestivel`: the note has edible products
// (two guide layouts depend on it).
Geometria GeometriaRotina(Documento documento, const QString& rotina, bool comestivel);
// Whether a guide layout decides by the note's edible products.
bool DependeComestivel(const QString& rotina);

// The note's products for the form (:NOTA_SAIDA, a note's key; only a printed
// note 'I'); `porProdutoSif` adds CODIGO_PRODUTO_SIF and groups by it.
QString SqlRelatorio(bool porProdutoSif);

// Carriage returns and line feeds within the trimmed length become blanks;
// the text keeps its length.
QString RemoveChar(const QString& texto);

// Registers the plug-in's own certificate and guide routines.
void registraRotinas();
// Lets the e-document consoles' "Certificados" open the dialog on a note.
void registraImpressaoConsoles();
inline const char* const kRotinaCertificado = "ex_impressao_certificado_sanitario";
inline const char* const kRotinaGuia = "ex_ImpressaoGuiaTransitoCravunt";

}  // namespace certificados

class TF_Rel_Nota_Avulsa_Certificado_Inspecao : public TF_Print_Form {
    Q_OBJECT
public:
    explicit TF_Rel_Nota_Avulsa_Certificado_Inspecao(QWidget* owner = nullptr);
    ~TF_Rel_Nota_Avulsa_Certificado_Inspecao() override;

    // The note to print, set by the opener; Null: the manual-invoice list's current note.
    QVariant sequencialNotaSaida;

    TRadioGroup* rgTipoDocumento;
    TEdit* edSerie;
    TEdit* edGrau1;
    TEdit* edGrau2;
    TEdit* edVias;
    QTimeEdit* AdrockDateTimeEdit3;  // "Hora Lacre"
    TEdit* edNumeroLacre;
    TEdit* edMeioTransporte;
    TEdit* edPlaca;
    TMemo* Memo1;
    TLabel* LblSIF;
    TEdit* EdtSif;
    TEdit* edtEstabelecimentoOrigem;

    TQuery* Q_Relatorio;
    TQuery* Q_RelatorioZentabo;
    TQuery* Q_Verifica_Imprime_Dados;
    TQuery* Q_Parametro_Impressao;
    TQuery* Q_Empresa_Nota;  // the issuing company: city, name and SIF
    TRDprint* RDprint1;

    // Set by the print routine (totals, first consignee and destination) and
    // by the helpers below.
    double Total_Quantidade = 0, Total_Peso = 0, Total_Formulario_Qtde = 0, Total_Formulario_Peso = 0;
    QString Consignatario_Ini, Consignatario_Fim, Destino_Ini, Destino_Fim;
    bool ImprimeDiversos = false, ChecouDiversos = false;
    int layout_comestivel = 0;

    void FormShow(QObject* Sender) override;
    void B_VisualizaClick(QObject* Sender) override;
    void B_ImprimeClick(QObject* Sender) override;

    void ExecutaImpressaoCertificado();
    void ExecutaImpressaoGuia();
    void VerificaDiversos();
    // The first edibility flag of the note's products (1 edible).
    int VerificaProdutoComestivelNaoComestivel();
    QString RemoveChar(const QString& texto) { return certificados::RemoveChar(texto); }

    // The totals blocks, at the positions of each layout, on the open job
    // and the current row of Q_Relatorio.
    void ImprimeTotaisCertificadoSanitario();
    void ImprimeTotaisCertificadoSanitarioDrosmet();
    void ImprimeTotaisGuiaTransitoZentabo();
    void ImprimeTotaisGuiaTransitoZentaboPomerwid();
    void ImprimeTotaisGuiaTransitoDrosmet();
    void ImprimeTotaisGuiaTransitoYelbrant();

    // The note and company printed: the opener's key, else the list's current note.
    QVariant notaAtual() const;
    QVariant empresaAtual() const;

    // Where a layout prints each item (line 0: not printed).
    struct Bloco;

private:
    void imprimeBloco(const Bloco& b);
    void abreEmpresaNota();
};

extern TF_Rel_Nota_Avulsa_Certificado_Inspecao* F_Rel_Nota_Avulsa_Certificado_Inspecao;
