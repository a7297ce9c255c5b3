#include "data/DecodedImage.h"
#include "support/Files.h"
#include "support/ImageFiles.h"

#include <gtest/gtest.h>

TEST(DecodeImage, ConvertsAnyFileToTheRequestedChannelCount) {
    const std::string dir = scratchDirectory("decode");
    struct Case {
        int fileChannels, channels;
        std::vector<unsigned char> file;     // one 3 x 1 image, top row first
        std::vector<unsigned char> expected; // what the upload gets
    };
    const Case cases[] = {
        {1, 3, {10, 20, 30}, {10, 10, 10, 20, 20, 20, 30, 30, 30}},             // grey spread over RGB
        {2, 3, {10, 99, 20, 99, 30, 99}, {10, 10, 10, 20, 20, 20, 30, 30, 30}}, // alpha dropped
        {4, 3, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, {1, 2, 3, 5, 6, 7, 9, 10, 11}}, // alpha dropped
        {3, 1, {1, 2, 3, 4, 5, 6, 7, 8, 9}, {1, 4, 7}},                                 // red kept
        {3, 3, {1, 2, 3, 4, 5, 6, 7, 8, 9}, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {1, 1, {10, 20, 30}, {10, 20, 30}},
    };
    for (const Case& c : cases) {
        const std::string name = std::to_string(c.fileChannels) + "->" + std::to_string(c.channels);
        const std::string path =
            writePng(dir + "/" + std::to_string(c.fileChannels) + ".png", 3, 1, c.fileChannels, c.file);
        ASSERT_FALSE(path.empty()) << name;
        DecodedImage image;
        ASSERT_TRUE(decodeImage(path.c_str(), c.channels, image)) << name;
        EXPECT_EQ(image.width, 3) << name;
        EXPECT_EQ(image.height, 1) << name;
        EXPECT_EQ(image.channels, c.channels) << name;
        EXPECT_EQ(image.pixels, c.expected) << name;
    }
}

TEST(DecodeImage, StoredChannelsKeepTheFilesOwnBytes) {
    // Readers of the files themselves (the generator's previews, the asset tests) see what was written,
    // grey with its alpha too, not a conversion.
    const std::string dir = scratchDirectory("decode-stored");
    for (int fileChannels = 1; fileChannels <= 4; ++fileChannels) {
        const std::vector<unsigned char> pixels = distinctPixels(3, 2, fileChannels);
        const std::string path =
            writePng(dir + "/" + std::to_string(fileChannels) + ".png", 3, 2, fileChannels, pixels);
        ASSERT_FALSE(path.empty()) << fileChannels;
        DecodedImage image;
        ASSERT_TRUE(decodeImage(path.c_str(), storedChannels, image)) << fileChannels;
        EXPECT_EQ(image.channels, fileChannels);
        EXPECT_EQ(image.pixels, pixels) << fileChannels;
    }
}

TEST(DecodeImage, UnreadableFilesLeaveAnEmptyImage) {
    const std::string dir = scratchDirectory("decode-bad");
    writeFile(dir + "/garbage.png", "not an image at all");
    for (const std::string& path : {dir + "/missing.png", dir + "/garbage.png"}) {
        DecodedImage image;
        image.width = 7;
        image.pixels.assign(5, 1);
        EXPECT_FALSE(decodeImage(path.c_str(), 3, image)) << path;
        EXPECT_EQ(image.width, 0) << path;
        EXPECT_TRUE(image.pixels.empty()) << path;
    }
}

TEST(DecodeImage, FromMemoryDecodesAsFromTheFileAndRefusesGarbage) {
    const std::string dir = scratchDirectory("decode-memory");
    const std::string path = writePng(dir + "/rgba.png", 3, 2, 4, distinctPixels(3, 2, 4));
    ASSERT_FALSE(path.empty());
    const std::string bytes = readFile(path);
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    for (int channels : {1, 3}) {
        DecodedImage fromFile;
        DecodedImage fromMemory;
        ASSERT_TRUE(decodeImage(path.c_str(), channels, fromFile));
        ASSERT_TRUE(decodeImageFromMemory(data, bytes.size(), channels, fromMemory));
        EXPECT_EQ(fromMemory.width, 3);
        EXPECT_EQ(fromMemory.height, 2);
        EXPECT_EQ(fromMemory.pixels, fromFile.pixels) << channels;
    }
    // Empty, cut short and not an image at all.
    for (std::size_t size : {std::size_t{0}, bytes.size() / 2, std::size_t{8}}) {
        DecodedImage image;
        EXPECT_FALSE(decodeImageFromMemory(data, size, 3, image)) << size;
        EXPECT_TRUE(image.pixels.empty()) << size;
    }
}

TEST(DecodeImage, RefusesASideBeyondTheLimitBeforeDecoding) {
    const std::string dir = scratchDirectory("decode-limit");
    struct Case {
        const char* name;
        int width, height, maxSide;
        bool decoded;
    };
    const Case cases[] = {
        {"WideBeyondOurLimit", maxImageSide + 1, 1, maxImageSide, false},
        {"TallBeyondOurLimit", 1, maxImageSide + 1, maxImageSide, false},
        {"AtOurLimit", maxImageSide, 1, maxImageSide, true},
        {"BeyondADriverLimit", 8, 4, 4, false},
        {"AtADriverLimit", 4, 4, 4, true},
    };
    for (const Case& c : cases) {
        const std::string path = writePng(dir + "/" + c.name + ".png", c.width, c.height, 1,
                                          std::vector<unsigned char>(std::size_t(c.width) * c.height, 7));
        ASSERT_FALSE(path.empty()) << c.name;
        const std::string bytes = readFile(path);
        const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
        DecodedImage fromFile;
        DecodedImage fromMemory;
        EXPECT_EQ(decodeImage(path.c_str(), 3, fromFile, c.maxSide), c.decoded) << c.name;
        EXPECT_EQ(decodeImageFromMemory(data, bytes.size(), 3, fromMemory, c.maxSide), c.decoded) << c.name;
        for (const DecodedImage* image : {&fromFile, &fromMemory})
            EXPECT_EQ(image->pixels.size(), c.decoded ? std::size_t(c.width) * c.height * 3 : 0u) << c.name;
    }
}

// A chunk that states more bytes than the file holds would have the decoder reserve that much before it
// finds the data missing; such a file is refused as short from the chunk's length alone.
TEST(DecodeImage, RefusesAChunkLongerThanTheFile) {
    const std::string dir = scratchDirectory("decode-chunk");
    const std::string path = writePng(dir + "/good.png", 4, 4, 3, distinctPixels(4, 4, 3));
    ASSERT_FALSE(path.empty());
    std::string bytes = readFile(path);
    const std::size_t idat = bytes.find("IDAT");
    ASSERT_NE(idat, std::string::npos);
    for (const unsigned long length :
         {0x7FFFFFFFul, 0x56000000ul, static_cast<unsigned long>(bytes.size())}) {
        std::string damaged = bytes;
        for (int k = 0; k < 4; ++k)
            damaged[idat - 4 + static_cast<std::size_t>(k)] = static_cast<char>(length >> (24 - 8 * k));
        writeFile(dir + "/long.png", damaged);
        DecodedImage fromFile;
        DecodedImage fromMemory;
        EXPECT_FALSE(decodeImage((dir + "/long.png").c_str(), 3, fromFile)) << length;
        EXPECT_FALSE(decodeImageFromMemory(reinterpret_cast<const unsigned char*>(damaged.data()),
                                           damaged.size(), 3, fromMemory))
            << length;
        EXPECT_TRUE(fromFile.pixels.empty() && fromMemory.pixels.empty()) << length;
    }
    DecodedImage intact;
    EXPECT_TRUE(decodeImage(path.c_str(), 3, intact)); // the check passes a whole file
}
