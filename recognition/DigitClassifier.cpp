/*
 * Turns rows of digit features into ten likelihoods by evaluating 45 pairwise machines, and also
 * trains, calibrates, saves and loads those machines. Classification runs from features through
 * decisionValues, which gives one signed number per pair, to likelihoods, which scales them by
 * slope and combines them per digit. A new model goes through train, then calibrate, then save;
 * until calibrate has run, slope and confidentFrom hold their defaults. Both train and load end in
 * prepare, because decisionValues reads only the float copies made there and not the stored 8-bit
 * vectors.
 */
#include "recognition/DigitClassifier.h"

#include "recognition/DigitShape.h"
#include "recognition/InstalledFiles.h"

#include <algorithm>
#include <cmath>

namespace markvell {

namespace {
constexpr int modelFormat = 1;
const char* const formatKey = "markvell_digit_model";
constexpr int pairCount = 45;

// The pairs run (0,1)..(0,9), (1,2)..(1,9) and so on. For (2,5): 18 - 1 + 2 = 19, after the 9
// pairs of digit 0, the 8 of digit 1, then (2,3) and (2,4). The last pair, (8,9), gives 44.
int pairIndex(int a, int b) // a < b, in the order OpenCV trains them
{
    return a * 9 - a * (a - 1) / 2 + (b - a - 1);
}

// log(1 / (1 + e^-value)), written to stay finite far out either way.
double logSigmoid(double value)
{
    // The exponent is never positive, so exp cannot overflow. At 0 this gives -0.69, the log of
    // one half; at -800 the first term vanishes and the result is -800, where the plain formula
    // would give minus infinity.
    return -std::log1p(std::exp(-std::abs(value))) + std::min(0.0, value);
}
} // namespace

const char* const DigitClassifier::fileName = "digit_model.yml.gz";

LikeliestDigits likeliestDigits(const DigitLikelihood& likelihood)
{
    LikeliestDigits digits{0, 1};
    if (likelihood[1] > likelihood[0])
        digits = {1, 0};
    // Both comparisons are strict, so of equally likely digits the lower one keeps its place. A
    // new first pushes the old first down to second.
    for (int d = 2; d < 10; ++d) {
        if (likelihood[size_t(d)] > likelihood[size_t(digits.first)])
            digits = {d, digits.first};
        else if (likelihood[size_t(d)] > likelihood[size_t(digits.second)])
            digits.second = d;
    }
    return digits;
}

void DigitClassifier::prepare()
{
    supportVectors.convertTo(vectorsInUse, CV_32F, 1.0 / 255);
    cv::reduce(vectorsInUse.mul(vectorsInUse), supportSquares, 1, cv::REDUCE_SUM);
}

std::shared_ptr<const DigitClassifier> DigitClassifier::load(const QString& path)
{
    try {
        cv::FileStorage file(path.toStdString(), cv::FileStorage::READ);
        if (!file.isOpened() || int(file[formatKey]) != modelFormat || int(file["features"]) != digitFeatureCount)
            return nullptr;
        auto model = std::make_shared<DigitClassifier>();
        model->gamma = double(file["gamma"]);
        model->slope = float(file["slope"]);
        model->confidentFrom = float(file["confidentFrom"]);
        file["supportVectors"] >> model->supportVectors;
        const cv::FileNode pairs = file["pairs"];
        if (model->supportVectors.cols != digitFeatureCount || model->gamma <= 0 || pairs.size() != pairCount)
            return nullptr;
        for (const cv::FileNode& node : pairs) {
            PairDecision pair;
            pair.rho = double(node["rho"]);
            node["alpha"] >> pair.alpha;
            node["index"] >> pair.index;
            // decisionValues walks alpha and index together and uses each index to reach into the
            // kernel array without a bounds check, so a damaged file has to be turned away here.
            if (pair.alpha.total() != pair.index.total())
                return nullptr;
            for (const int row : pair.index)
                if (row < 0 || row >= model->supportVectors.rows)
                    return nullptr;
            model->pairs.push_back(pair);
        }
        model->prepare();
        return model;
    } catch (const cv::Exception&) {
        return nullptr;
    }
}

std::shared_ptr<const DigitClassifier> DigitClassifier::installed(const QString& applicationDir)
{
    const QString path = applicationDir + QStringLiteral("/images/") + QLatin1String(fileName);
    // Qualified because the plain name would find this member function, which hides the
    // namespace's function template.
    return markvell::installed<DigitClassifier>(path, [&path] { return load(path); });
}

std::shared_ptr<DigitClassifier> DigitClassifier::train(const cv::Mat1f& features, const cv::Mat1i& labels, double c,
                                                        double gamma)
{
    const cv::Ptr<cv::ml::SVM> svm = cv::ml::SVM::create();
    svm->setType(cv::ml::SVM::C_SVC);
    svm->setKernel(cv::ml::SVM::RBF);
    svm->setC(c);
    svm->setGamma(gamma);
    // The training runs on 8-bit features, as the model keeps them.
    cv::Mat1b quantised;
    // Training on values that are already multiples of 1/255 lets the support vectors go back to 8
    // bits below without loss, so rho and alpha belong to exactly the vectors that are kept.
    features.convertTo(quantised, CV_8U, 255);
    cv::Mat1f trained;
    quantised.convertTo(trained, CV_32F, 1.0 / 255);
    svm->train(trained, cv::ml::ROW_SAMPLE, labels);
    auto model = std::make_shared<DigitClassifier>();
    model->gamma = gamma;
    svm->getSupportVectors().convertTo(model->supportVectors, CV_8U, 255);
    // Ten classes make 10 x 9 / 2 = 45 machines, so labels must contain every digit. With nine
    // digits there would be only 36, and asking for the next one throws.
    for (int i = 0; i < pairCount; ++i) {
        PairDecision pair;
        cv::Mat alpha, index;
        pair.rho = svm->getDecisionFunction(i, alpha, index);
        alpha.convertTo(pair.alpha, CV_64F);
        index.convertTo(pair.index, CV_32S);
        model->pairs.push_back(pair);
    }
    model->prepare();
    return model;
}

bool DigitClassifier::save(const QString& path) const
{
    try {
        // Arrays in base64: a tenth of the time to read back than as text.
        cv::FileStorage file(path.toStdString(), cv::FileStorage::WRITE | cv::FileStorage::BASE64);
        if (!file.isOpened())
            return false;
        file << formatKey << modelFormat << "features" << digitFeatureCount;
        file << "gamma" << gamma << "slope" << slope << "confidentFrom" << confidentFrom;
        // Only the 8-bit vectors are written; load rebuilds the float copy and the squares through
        // prepare.
        file << "supportVectors" << supportVectors;
        file << "pairs"
             << "[";
        for (const PairDecision& pair : pairs)
            file << "{"
                 << "rho" << pair.rho << "alpha" << pair.alpha << "index" << pair.index << "}";
        file << "]";
        file.release();
        return true;
    } catch (const cv::Exception&) {
        return false;
    }
}

cv::Mat1d DigitClassifier::decisionValues(const cv::Mat1f& features) const
{
    // The RBF kernel of every row against every support vector: |x - v|^2 = |x|^2 + |v|^2 - 2 x.v
    const cv::Mat1f& vectors = vectorsInUse;
    cv::Mat1f products;
    cv::gemm(features, vectors, 1.0, cv::noArray(), 0.0, products, cv::GEMM_2_T);
    cv::Mat1f squares;
    cv::reduce(features.mul(features), squares, 1, cv::REDUCE_SUM);
    cv::Mat1d decisions(features.rows, pairCount);
    // Each support vector's kernel value is computed once per row and then shared by all 45
    // machines, which pick theirs out through index.
    std::vector<double> kernel(size_t(vectors.rows));
    for (int r = 0; r < features.rows; ++r) {
        // Rounding can make the squared distance of two nearly equal vectors slightly negative;
        // the floor at 0 keeps the kernel at 1 or below.
        for (int v = 0; v < vectors.rows; ++v)
            kernel[size_t(v)] =
                std::exp(-gamma * std::max(0.0f, squares(r, 0) + supportSquares(v, 0) - 2 * products(r, v)));
        for (int i = 0; i < pairCount; ++i) {
            const PairDecision& pair = pairs[size_t(i)];
            double sum = -pair.rho;
            for (int k = 0; k < int(pair.alpha.total()); ++k)
                sum += pair.alpha(k) * kernel[size_t(pair.index(k))];
            decisions(r, i) = sum;
        }
    }
    return decisions;
}

// Each digit's likelihood grows with how surely it wins each of its nine pairs: the
// product of the pairs' likelihoods, softened by slope.
cv::Mat1f DigitClassifier::likelihoods(const cv::Mat1d& decisions, float pairSlope) const
{
    cv::Mat1f likelihood(decisions.rows, 10);
    for (int r = 0; r < decisions.rows; ++r) {
        std::array<double, 10> logs{};
        for (int a = 0; a < 10; ++a)
            for (int b = a + 1; b < 10; ++b) {
                // A positive value favours a. The pair's two likelihoods sum to 1: a scaled value
                // of 2 adds the log of 0.88 to a and the log of 0.12 to b.
                const double value = pairSlope * decisions(r, pairIndex(a, b));
                logs[size_t(a)] += logSigmoid(value);
                logs[size_t(b)] += logSigmoid(-value);
            }
        const double highest = *std::max_element(logs.begin(), logs.end());
        double total = 0;
        for (double& value : logs) {
            // Taking the highest log off first makes the best digit exactly 1, so total cannot be
            // 0. Logs of -800 and -801, which would both vanish in exp, become 1 and 0.37, and so
            // about 0.73 and 0.27 when no other digit comes near.
            value = std::exp(value - highest);
            total += value;
        }
        for (int d = 0; d < 10; ++d)
            likelihood(r, d) = float(logs[size_t(d)] / total);
    }
    return likelihood;
}

void DigitClassifier::calibrate(const cv::Mat1f& features, const cv::Mat1i& labels, double mostWrong)
{
    // The slope acts only after the decision values, so the costly kernel work is done once for
    // all trials.
    const cv::Mat1d decisions = decisionValues(features);
    double bestLoss = 1e300;
    // Slopes are tried in steps of a tenth, and the one with the least summed negative log
    // likelihood of the true digits wins. The floor of 1e-9 limits what a single hopeless digit
    // can add to about 20.7.
    for (float trial = 0.25f; trial <= 8.0f; trial *= 1.1f) {
        const cv::Mat1f likelihood = likelihoods(decisions, trial);
        double loss = 0;
        for (int r = 0; r < likelihood.rows; ++r)
            loss -= std::log(std::max(1e-9f, likelihood(r, labels(r, 0))));
        if (loss < bestLoss) {
            bestLoss = loss;
            slope = trial;
        }
    }
    // The least cut above which at most mostWrong of the taken digits are wrong.
    const cv::Mat1f likelihood = likelihoods(decisions, slope);
    std::vector<std::pair<float, bool>> firsts;
    for (int r = 0; r < likelihood.rows; ++r) {
        cv::Point best;
        double value = 0;
        cv::minMaxLoc(likelihood.row(r), nullptr, &value, nullptr, &best);
        firsts.push_back({float(value), best.x == labels(r, 0)});
    }
    std::sort(firsts.begin(), firsts.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    // Walking down from the surest digit, the cut goes as low as the digits taken stay
    // within mostWrong; a cut over fewer digits than fewestTaken says nothing and is not set.
    constexpr size_t fewestTaken = 50;
    int wrong = 0;
    // Above any likelihood, so no digit is taken if the walk stops before a cut is set.
    confidentFrom = 1.01f;
    for (size_t i = 0; i < firsts.size(); ++i) {
        wrong += firsts[i].second ? 0 : 1;
        // mostWrong is a share. At 0.01, one misread digit among the first 99 ends the walk (1 >
        // 0.99 at rank 99), while from rank 100 on one is allowed. A misreading at rank 60 leaves
        // the cut at rank 59 or above; one at rank 30 leaves no cut at all.
        if (wrong > mostWrong * double(std::max(i + 1, fewestTaken)))
            break;
        // A cut takes every digit of the same likelihood, so it may only fall where a run of equal
        // values ends and all its misreadings have been counted.
        const bool lastOfItsValue = i + 1 == firsts.size() || firsts[i + 1].first < firsts[i].first;
        if (lastOfItsValue && i + 1 >= fewestTaken)
            confidentFrom = firsts[i].first;
    }
}

cv::Mat1f DigitClassifier::classifyFeatures(const cv::Mat1f& features) const
{
    return likelihoods(decisionValues(features), slope);
}

DigitLikelihood DigitClassifier::classify(const cv::Mat1b& normalised) const
{
    // An image of the wrong size, such as the empty one normalisedDigit returns for no ink, gives
    // an all-zero feature row and still gets likelihoods, so the caller has to rule it out
    // beforehand.
    const cv::Mat1f row = classifyFeatures(digitFeatures(normalised));
    DigitLikelihood likelihood{};
    for (int d = 0; d < 10; ++d)
        likelihood[size_t(d)] = row(0, d);
    return likelihood;
}

} // namespace markvell
