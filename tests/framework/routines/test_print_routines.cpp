// Print routines named in configuration, looked up by name.
#include "framework/routines/print_routines.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace {

// Registers a print routine under a name and runs it by that name, handing over the address of the
// caller's form variable. The routine creates the form if the variable is null, and the test
// deletes it.
struct TF_Certificado : QWidget {
    QString impresso;
};

const RegistroImpressao registro{
    {"ImprimeCertificadoInspecao",
     [](void* variavel) {
         // The untyped pointer must hold the address of a TF_Certificado pointer. Binding by
         // reference lets the new form reach the caller's variable.
         auto*& form = *static_cast<TF_Certificado**>(variavel);
         if (!form) form = new TF_Certificado;
         form->impresso = "certificado";
     }},
};

TEST(RoutinesPrintRoutines, FoundByNameWithTheFormVariable) {
    TF_Certificado* F_Certificado = nullptr;
    ExecutaRotinaImpressao("ImprimeCertificadoInspecao", &F_Certificado);
    ASSERT_NE(F_Certificado, nullptr);
    EXPECT_EQ(F_Certificado->impresso, "certificado");
    delete F_Certificado;

    // Names match exactly: empty, wrongly cased and unregistered ones all fail alike.
    for (const char* nome : {"", "imprimecertificadoinspecao", "ImprimeGuiaTransito"}) {
        try {
            ExecutaRotinaImpressao(nome, &F_Certificado);
            ADD_FAILURE() << nome;
        } catch (const ErroCarregandoDll& e) {
            EXPECT_STREQ(e.what(), "erro tratado");
        }
    }
}

}  // namespace
