#pragma once
// "Documentos em Contingência EPEC não Autorizados": the NF-e issued in EPEC
// contingency that are still not authorised, marked and handed to the
// document-manager console, which resolves them; "&Resolver" first
// regenerates each marked NF-e from its source note.

#include "framework/forms/detail_grid5.h"

#include <functional>

class QTextEdit;
class TBitBtn;
class TDataSet;
class TDataSource;
class TDBGrid;
class TGroupBox;
class TLabel;
class TQuery;

// What the dialog uses of the running document-manager console.
class IConsoleResolveEPEC {
public:
    virtual ~IConsoleResolveEPEC() = default;
    virtual QTextEdit* painelLog() = 0;  // its progress log
    virtual TQuery* nfeSelecionada() = 0;  // the NF-e under key 1 of the selection list
    // Walks Q_Notas from its current row to its end, resolving each NF-e;
    // its errors go to its own log.
    virtual void resolverNFeFacade(TQuery* Q_Notas) = 0;
};

namespace edoc {
// The document-manager console that is open, or null (the component console
// has none); the manager console's library sets the finder.
void defineConsoleEPEC(std::function<IConsoleResolveEPEC*()> localiza);
IConsoleResolveEPEC* consoleEPEC();
// "Transmitir" of a console's alert panel: the list, shown modally and owned
// by the console, while its mode `descricaoModo` is normal; else a warning.
void abreContingenciaEPEC(QWidget* console, const QString& descricaoModo);
}  // namespace edoc

class TF_eDocContingenciaEPEC : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TF_eDocContingenciaEPEC(QWidget* owner = nullptr);
    ~TF_eDocContingenciaEPEC() override;

    TQuery* Q_Nota;
    TDataSource* DS_Nota;
    TDBGrid* DBGrid1;
    TLabel *lblTransmQTD, *lblAutorizadosQTD, *lblErrosQTD;
    TGroupBox* GroupBoxProgresso;
    QTextEdit* RichProgresso;
    TSpeedButton *SpeedButton1, *SpeedButton2, *b_Resolver, *b_localiza, *b_Exportar;
    TBitBtn *b_SelecionarTodos, *b_DesmarcarTodos, *b_InverterSelecao;

    void FormShow(QObject* Sender) override;
    void B_GravaClick(QObject* Sender) override;
    void b_ResolverClick(QObject* Sender);
    void b_localizaClick(QObject* Sender);
    void b_ExportarClick(QObject* Sender);
    // 1 all, 0 none, 2 invert.
    void MarcaNotas(int valor);
    void ProcessaNotasEPEC(bool regerar);
    void RegeraNFe(double p_id_nota_fiscal);
    void CopiaLogConsole(QTextEdit* origem);
    void log(const QString& texto, const QColor& cor);
    void Q_NotaAfterOpen(TDataSet* DataSet);
    void Q_NotaAfterScroll(TDataSet* DataSet);

    int qtdEnvio = 0;
    bool vEnviandoSefaz = false;

private:
    void mostraEnviados();
};

extern TF_eDocContingenciaEPEC* F_eDocContingenciaEPEC;
