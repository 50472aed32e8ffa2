// The hot paths against their lower bounds, measured in one run:
//   home_extract (parse + Parse::home)   vs  gumbo_parse (the bare gumbo parse)
//   catalogue_decode (records)           vs  simdjson_parse (the bare DOM parse)
//   deep_library_extract, deep_album_extract (parse + the reader on a page
//   nested 4,000 deep, just inside html::maxDepth, past which pages are
//   flattened)                           vs  deep_library_parse, deep_album_parse
// deep_divs_read reads a page of 200,000 nested <div>s (2.2 MB): flattened
// past html::maxDepth, it must take well under a second.
// scripts/bench prints the ratios. document_parse (our parse without
// extraction) shows how the extraction's share splits off. Like the app and
// the command-line client, the benchmarks start by tuning the allocator
// (common/Allocator.h), so they measure the memory behaviour the app has.

#include "CatalogueGenerator.h"
#include "DeepPageGenerator.h"
#include "HomePageGenerator.h"

#include "common/Allocator.h"
#include "html/DepthLimit.h"
#include "html/Document.h"
#include "json/Decoder.h"
#include "model/Course.h"
#include "site/parse/ParseContent.h"
#include "site/parse/ParseHome.h"

#include <benchmark/benchmark.h>
#include <gumbo.h>
#include <simdjson.h>

#include <cstdio>

using namespace tavelin;

namespace {

const QByteArray &homePage()
{
    static const QByteArray page = bench::generateHomePage();
    return page;
}

const QByteArray &catalogue()
{
    static const QByteArray reply = bench::generateCatalogue(400);
    return reply;
}

void home_extract(benchmark::State &state)
{
    const QByteArray &page = homePage();
    const QUrl base(u"https://tavelininstitute.com/"_qs);
    for (auto _ : state) {
        const html::Document doc = html::Document::parse(page, base);
        QList<HomeSection> sections = Parse::home(doc);
        benchmark::DoNotOptimize(sections);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * page.size());
}

// Our parse alone (gumbo into the arena, then the element index): the part
// of home_extract that is not extraction.
void document_parse(benchmark::State &state)
{
    const QByteArray &page = homePage();
    const QUrl base(u"https://tavelininstitute.com/"_qs);
    for (auto _ : state) {
        const html::Document doc = html::Document::parse(page, base);
        benchmark::DoNotOptimize(doc.root());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * page.size());
}

// gumbo as it comes: default options, its own allocator, its own tear-down.
void gumbo_parse(benchmark::State &state)
{
    const QByteArray &page = homePage();
    for (auto _ : state) {
        GumboOutput *output = gumbo_parse_with_options(&kGumboDefaultOptions, page.constData(), std::size_t(page.size()));
        benchmark::DoNotOptimize(output);
        gumbo_destroy_output(&kGumboDefaultOptions, output);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * page.size());
}

constexpr int deepPageDepth = 4'000;
static_assert(deepPageDepth < html::maxDepth);

const QByteArray &deepLibrary()
{
    static const QByteArray page = bench::generateDeepLibrary(deepPageDepth);
    return page;
}

const QByteArray &deepAlbum()
{
    static const QByteArray page = bench::generateDeepAlbum(deepPageDepth);
    return page;
}

template <class Read> void extract(benchmark::State &state, const QByteArray &page, Read read)
{
    const QUrl base(u"https://tavelininstitute.com/"_qs);
    for (auto _ : state) {
        const html::Document doc = html::Document::parse(page, base);
        auto records = read(doc);
        if (records.size() != deepPageDepth)
            state.SkipWithError("the deep page did not give one record per level");
        benchmark::DoNotOptimize(records);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * page.size());
}

void bareParse(benchmark::State &state, const QByteArray &page)
{
    for (auto _ : state) {
        GumboOutput *output = gumbo_parse_with_options(&kGumboDefaultOptions, page.constData(), std::size_t(page.size()));
        benchmark::DoNotOptimize(output);
        gumbo_destroy_output(&kGumboDefaultOptions, output);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * page.size());
}

void deep_library_extract(benchmark::State &state)
{
    extract(state, deepLibrary(), [](const html::Document &doc) { return Parse::library(doc); });
}

void deep_library_parse(benchmark::State &state)
{
    bareParse(state, deepLibrary());
}

void deep_album_extract(benchmark::State &state)
{
    extract(state, deepAlbum(), [](const html::Document &doc) { return Parse::gallery(doc); });
}

void deep_album_parse(benchmark::State &state)
{
    bareParse(state, deepAlbum());
}

void deep_divs_read(benchmark::State &state)
{
    static const QByteArray page = bench::generateDeepDivs(200'000);
    const QUrl base(u"https://tavelininstitute.com/"_qs);
    for (auto _ : state) {
        const html::Document doc = html::Document::parse(page, base);
        if (doc.selectFirst(u"main").text() != u"bottom"_qs)
            state.SkipWithError("the deep page lost its text");
        benchmark::DoNotOptimize(doc);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * page.size());
}

void catalogue_decode(benchmark::State &state)
{
    const QByteArray &reply = catalogue();
    for (auto _ : state) {
        std::optional<QList<Course>> courses = json::decodeMember<QList<Course>>(reply, "courses");
        if (!courses || courses->size() != 400)
            state.SkipWithError("the catalogue did not decode");
        benchmark::DoNotOptimize(courses);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * reply.size());
}

void simdjson_parse(benchmark::State &state)
{
    const QByteArray &reply = catalogue();
    simdjson::dom::parser parser;
    for (auto _ : state) {
        simdjson::dom::element root;
        if (parser.parse(reinterpret_cast<const uint8_t *>(reply.constData()), std::size_t(reply.size()), true).get(root))
            state.SkipWithError("simdjson refused the catalogue");
        benchmark::DoNotOptimize(root);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * reply.size());
}

} // namespace

BENCHMARK(home_extract)->Unit(benchmark::kMillisecond);
BENCHMARK(document_parse)->Unit(benchmark::kMillisecond);
BENCHMARK(gumbo_parse)->Unit(benchmark::kMillisecond);
BENCHMARK(deep_library_extract)->Unit(benchmark::kMillisecond);
BENCHMARK(deep_library_parse)->Unit(benchmark::kMillisecond);
BENCHMARK(deep_album_extract)->Unit(benchmark::kMillisecond);
BENCHMARK(deep_album_parse)->Unit(benchmark::kMillisecond);
BENCHMARK(deep_divs_read)->Unit(benchmark::kMillisecond);
BENCHMARK(catalogue_decode)->Unit(benchmark::kMillisecond);
BENCHMARK(simdjson_parse)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    tavelin::tuneAllocator();
    std::fprintf(stderr, "home page: %lld bytes; catalogue: %lld bytes; deep library: %lld bytes; deep album: %lld bytes\n",
                 static_cast<long long>(homePage().size()), static_cast<long long>(catalogue().size()),
                 static_cast<long long>(deepLibrary().size()), static_cast<long long>(deepAlbum().size()));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
