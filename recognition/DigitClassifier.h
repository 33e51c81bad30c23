#pragma once

// The code's handwriting classifier: a support vector machine (trained by OpenCV's, RBF
// kernel, one machine for each pair of digits) over the features of a normalised digit,
// trained on handwritten digits by markvell-make-images --digit-model and installed
// beside the digit templates. It says how likely each digit is, from how clearly each
// digit wins against each other digit, and from what likelihood its reading is to be
// trusted. The decisions are evaluated here rather than by OpenCV's predict, which
// tells only the winner of the vote.

#include <QString>

#include <opencv2/core.hpp>
#include <opencv2/ml.hpp>

#include <array>
#include <memory>
#include <vector>

namespace markvell {

// The likelihood of each digit 0..9; they sum to 1.
using DigitLikelihood = std::array<float, 10>;

// The most likely digit and the one after it.
struct LikeliestDigits
{
    int first = 0;
    int second = 1;
};
LikeliestDigits likeliestDigits(const DigitLikelihood& likelihood);

class DigitClassifier
{
public:
    // The installed model's file name within the images directory.
    static const char* const fileName;

    // Reads a model written by save(); an empty pointer when the file is missing or is
    // no model of this program's features.
    static std::shared_ptr<const DigitClassifier> load(const QString& path);

    // The installed model of applicationDir, read once for each path and file state and
    // shared by every reader after that.
    static std::shared_ptr<const DigitClassifier> installed(const QString& applicationDir);

    // A model trained on features (one row each, digitFeatureCount columns, each in 0..1)
    // and labels (0..9, one row each).
    static std::shared_ptr<DigitClassifier> train(const cv::Mat1f& features, const cv::Mat1i& labels, double c,
                                                  double gamma);
    // Sets slope and confidentFrom on digits the model was not trained on: the slope that
    // makes the likelihoods most truthful, and the least likelihood above which no more
    // than mostWrong of the digits are misread.
    void calibrate(const cv::Mat1f& features, const cv::Mat1i& labels, double mostWrong);

    bool save(const QString& path) const;

    // The likelihoods of a normalised digit (recognition/DigitShape).
    DigitLikelihood classify(const cv::Mat1b& normalised) const;
    // The likelihoods of many feature rows at once, one row of 10 each.
    cv::Mat1f classifyFeatures(const cv::Mat1f& features) const;

    // How sharply a pair's decision value becomes a likelihood, and the likelihood from
    // which the first digit is taken without asking: both set on held-out digits.
    float slope = 1.0f;
    float confidentFrom = 1.01f; // never, until calibrated
    int supportVectorCount() const { return supportVectors.rows; }

private:
    // One machine for each pair a < b: positive values say a.
    struct PairDecision
    {
        double rho = 0;
        cv::Mat1d alpha;
        cv::Mat1i index; // rows of supportVectors
    };
    cv::Mat1d decisionValues(const cv::Mat1f& features) const;
    cv::Mat1f likelihoods(const cv::Mat1d& decisions, float slope) const;

    double gamma = 0;
    // Stored at 8 bits (features lie in 0..1): a quarter of the size, the same readings.
    cv::Mat1b supportVectors;
    cv::Mat1f vectorsInUse;   // the same as floats, made once
    cv::Mat1f supportSquares; // |v|^2 of each, for the kernel
    std::vector<PairDecision> pairs;
    void prepare();
};

} // namespace markvell
