#pragma once
// The text-print component of the screens: text pages (textprint::TextPages)
// with the set-up dialog and the outputs it chooses: a printer (the pages
// drawn in a monospace font), a raw matrix-printer queue (ESC/P through
// `lp`), the screen, a text file or a PDF file.
//
//   RDprint1->Abrir(); ... Imp ...; if (RDprint1->Setup()) ...; RDprint1->Fechar();
//
// Fechar outputs what Setup chose, once; without an accepted Setup, or after
// a placing failed, it only closes.

#include "textprint/text_pages.h"

#include <QObject>
#include <QString>

#include <memory>

namespace report {
struct Layout;
}

namespace textprint {

enum class Destino { Impressora, Fila, Tela, ArquivoTexto, ArquivoPdf };

struct OpcoesSaida {
    Destino destino = Destino::Impressora;
    QString impressora;  // empty: the system's default printer
    QString fila;  // raw queue of `lp -d`
    Modelo modelo = Modelo::EscP;
    int de = 0, ate = 0;  // pages, 1-based; 0: first / last
    int copias = 1;
    QString arquivo;
};

// The pages drawn as report pages: cells sized by pitch, font and spacing,
// the frame scaled to fit A4; text past the frame is clipped.
report::Layout layoutGrafico(const TextPages& paginas, const QString& titulo = {});

// Sends a raw stream to a queue: `lp -d FILA -o raw [-n COPIAS]`, the stream
// on standard input, no shell. Throws Error with lp's message when lp is
// missing, fails or does not finish within the time-out.
void enviaFila(const QByteArray& fluxo, const QString& fila, int copias, const QString& programa = QStringLiteral("lp"),
               int tempoLimiteMs = 30000);
// A queue name lp accepts as a name (letters, digits, "_-.@", not starting with '-').
bool filaValida(const QString& fila);

}  // namespace textprint

class TRDprint : public QObject, public textprint::TextPages {
    Q_OBJECT
public:
    explicit TRDprint(QObject* owner = nullptr);
    ~TRDprint() override;

    // Designed settings.
    bool UsaGerenciadorImpr = true;
    QString Titulo = QStringLiteral("Impressão");
    // The choice of the last Setup, offered again by the next one.
    textprint::OpcoesSaida Opcoes;
    QString ProgramaFila = QStringLiteral("lp");
    int TempoLimiteFilaMs = 30000;

    // Fechar shows the pages on the screen, without the set-up dialog.
    bool Preview = false;
    void Abrir() override;
    // The set-up dialog, modal; false when cancelled (nothing will be output).
    bool Setup();
    // Outputs as chosen by Setup (once), then closes.
    void Fechar();
    // Writes the pages to a text file now.
    void gerarTXT(const QString& arquivo);

private:
    void saida();
    bool pronto_ = false;
};
