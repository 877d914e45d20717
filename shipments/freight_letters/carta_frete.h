#pragma once
// The freight letters of the CT-e ticked in a console and the trip's fuelling
// orders: the letter queries over selection keys 1, 5 and 6, the letter's
// report with three copies a page and its print-time texts, the print record
// and the reprint control, the entry notes of the letters' freight services,
// and the fuelling orders' report. Both consoles use one instance each; the
// console gives it its selection, buttons and report device. No widgets.

#include <report/dataset_pipeline.h>
#include <report/document.h>

#include <QImage>
#include <QObject>
#include <QSet>
#include <QString>

#include <functional>
#include <memory>

class TDataSource;
class TQuery;
class TUpdateSQL;

namespace edoc {

// The letters of the CT-e in selection key 1 and in `chave` (6 never printed,
// 5 printed before), letters of the company's own fleet left out; one row per
// letter, driver of the CT-e and cargo line.
QString sqlCartaFrete(int chave);
// The open fuelling orders of the trips of the CT-e in selection key 5.
QString sqlViagemAbastecimento();

// What the letters need of the console that prints them.
struct ConsoleCartaFrete {
    // The ticked CT-e (selection key 1) in the console's selection query.
    std::function<TQuery*()> selecionarCTe;
    // The console's CT-e selection query, whose current row the header rule reads.
    std::function<TQuery*()> cteSelecionado;
    std::function<void(bool habilitado, bool manterExtras)> habilitarBotoes;
    // Shows the report (tela) or prints it; a print not accepted raises.
    std::function<void(report::Document& relatorio, bool tela)> mostrarRelatorio;
    // The company logo of the reports' pictures.
    std::function<QImage()> logotipo;
};

class CartaFrete : public QObject {
public:
    explicit CartaFrete(ConsoleCartaFrete console, QObject* owner = nullptr);
    ~CartaFrete() override;

    TQuery *Q_CartaFrete, *Q_CartaFreteImpressa, *qryImpressaocartaFrete, *Q_CTE_Viagem_Abastecimento,
        *Q_UsuarioSegundaVia;
    TDataSource *DS_CartaFrete, *dsCartaFreteImpressa;
    TUpdateSQL* updImpressaoCartaFrete;
    report::Document ppCartaFrete, ppRViagemAbastecimento;

    // Prints (true) or previews the letters of the ticked CT-e: the new ones
    // at once, those printed before through the reprint control.
    void imprimeCartaFrete(bool p_imprimir);
    void controlarImpressaoCartaFrete(bool p_imprimir);
    void registrarImpressaoCartaFrete(double sequencialCartaFrete);
    void imprimirOuVisualizarCartaFrete(bool p_imprimir);
    // The entry notes of the letters the last print left in the two queries.
    void geraNotaEntradaCartaFrete();
    // The fuelling orders of the ticked CT-e, printed (true) or previewed.
    void previewAbastecimentoViagem(bool p_imprimir);

    // Report events (public for the tests that lay the reports out).
    void ppCartaFreteBeforePrint();
    bool verificarCabecalhoCartaFrete();
    void exibirCabecalhoCartaFrete();
    void ppDetailBand12BeforePrint(report::Band& banda);

    // The "Sem Valor" marks of the three copies.
    void mostrarSemValor(bool visivel);

private:
    void montarCartaFrete();
    void montarAbastecimento();
    void qryImpressaocartaFreteAfterInsert();
    void qryImpressaocartaFreteAfterPost();
    // Lays the letters of `origem` out, prints or previews them and records
    // `registrar` (the pages exist first; a print records once accepted).
    void emitir(TQuery* origem, bool p_imprimir, bool registrar);
    void registrarLetras(TQuery* origem);
    void carregarLogo(report::Element* imagem);

    ConsoleCartaFrete console_;
    std::unique_ptr<report::DataSetPipeline> pipelineNovas_, pipelineImpressas_, pipelineAbastecimento_;
    QString textoCiot_;
    QSet<QString> logosCarregados_;  // the pictures whose logo was loaded
};

}  // namespace edoc
